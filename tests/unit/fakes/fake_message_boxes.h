// Message boxes for native tests: every box is recorded, and answered from a
// script (OK when the script is empty).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace cdmenu::testing {

struct ShownMessage {
  std::string text;
  uint32_t style;
  std::string title;
};

class FakeMessageBoxes : public platform::MessageBoxes {
 public:
  std::deque<int> answers;
  std::vector<ShownMessage> shown;

  int Show(const std::string& text, uint32_t style, const std::string& title) override {
    shown.push_back({text, style, title});
    if (answers.empty()) return platform::kAnswerOk;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace cdmenu::testing
