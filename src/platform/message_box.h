// Modal message boxes of the main window.
#pragma once

#include <cstdint>
#include <string>

namespace cdmenu::platform {

// Style bits, as the run time numbers them (buttons + icon).
enum MessageBoxStyle : uint32_t {
  kMbOkOnly = 0,
  kMbOkCancel = 1,
  kMbAbortRetryIgnore = 2,
  kMbYesNoCancel = 3,
  kMbYesNo = 4,
  kMbRetryCancel = 5,
  kMbCritical = 16,
  kMbQuestion = 32,
  kMbExclamation = 48,
  kMbInformation = 64,
};

enum MessageBoxAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerAbort = 3,
  kAnswerRetry = 4,
  kAnswerIgnore = 5,
  kAnswerYes = 6,
  kAnswerNo = 7,
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns the button the user chose.
  virtual int Show(const std::string& text, uint32_t style, const std::string& title) = 0;
};

}  // namespace cdmenu::platform
