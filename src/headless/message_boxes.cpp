/*
 * Records each box, then answers it from the front of a queue or, when that is empty, through a
 * replaceable function of the style.
 */
#include "headless/message_boxes.h"

namespace cdmenu::headless {

int AnswerOk(uint32_t) { return platform::kAnswerOk; }

int AnswerAgreeing(uint32_t style) {
  // The low four bits hold the button set; the icon and default-button bits above them are masked
  // off.
  switch (style & 0x0F) {
    case platform::kMbYesNo:
    case platform::kMbYesNoCancel:
      return platform::kAnswerYes;
    case platform::kMbAbortRetryIgnore:
      return platform::kAnswerIgnore;
    case platform::kMbRetryCancel:
      return platform::kAnswerCancel;
    default:
      return platform::kAnswerOk;
  }
}

int MessageBoxes::Show(const std::string& text, uint32_t style, const std::string& title) {
  shown.push_back({text, style, title});
  if (answers.empty()) return unscripted(style);
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace cdmenu::headless
