// Message boxes that are recorded and answered from a script, as a user
// would answer them; once the script is used up, `unscripted` answers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace cdmenu::headless {

struct ShownMessage {
  std::string text;
  uint32_t style = 0;
  std::string title;
};

// OK, whatever the box asks.
int AnswerOk(uint32_t style);
// The answer of a user who agrees: Yes where the box asks, OK to go on,
// Ignore to carry on past a fault, and Cancel where only Retry is offered.
int AnswerAgreeing(uint32_t style);

class MessageBoxes : public platform::MessageBoxes {
 public:
  std::deque<int> answers;
  std::vector<ShownMessage> shown;
  int (*unscripted)(uint32_t style) = AnswerOk;

  int Show(const std::string& text, uint32_t style, const std::string& title) override;
};

}  // namespace cdmenu::headless
