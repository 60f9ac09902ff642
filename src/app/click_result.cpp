/*
 * Turns what a click gathered into one log line: the head, the steps, then an arrow and the
 * outcome. Record only reads the members, so it can be called at any point and shows the state
 * reached by then.
 */
#include "app/click_result.h"

#include "common/text.h"

namespace cdmenu {

const char* ClickEndingText(ClickEnding ending) {
  switch (ending) {
    case ClickEnding::kNone:
      return "";
    case ClickEnding::kNothingRun:
      return "nothing run";
    case ClickEnding::kStarted:
      return "started";
    case ClickEnding::kNotStarted:
      return "not started";
    case ClickEnding::kNotFound:
      return "not found";
    case ClickEnding::kDeclined:
      return "declined";
    case ClickEnding::kRefused:
      return "refused";
    case ClickEnding::kCancelled:
      return "cancelled";
    case ClickEnding::kFailedToFetch:
      return "failed to fetch";
    case ClickEnding::kReadError:
      return "read error";
    case ClickEnding::kDiskFull:
      return "disk full";
    case ClickEnding::kFailedToCopy:
      return "failed to copy";
    case ClickEnding::kFailedToUnpack:
      return "failed to unpack";
    case ClickEnding::kNoProgram:
      return "no program associated";
    case ClickEnding::kFailedToOpen:
      return "failed to open";
    case ClickEnding::kFailed:
      return "failed";
    case ClickEnding::kSimulated:
      return "simulated";
    case ClickEnding::kRefusedDigest:
      return "refused: digest";
    case ClickEnding::kRefusedSignature:
      return "refused: signature";
  }
  // Reached only by a value outside the enumeration; it reads like kNone, so the record gets no
  // ending text.
  return "";
}

// NumStr puts a blank before a number that is not negative, so index 2 gives "cmdButton_Click(
// 2):".
ClickResult::ClickResult(const std::string& handler, int index)
    : head_(handler + "(" + NumStr(static_cast<long long>(index)) + "):") {}

std::string ClickResult::Record() const {
  std::string record = head_;
  for (size_t i = 0; i < steps_.size(); ++i) record += (i ? ", " : "") + steps_[i];
  if (steps_.empty()) record += "no action";
  if (!unknown_kind_.empty()) record += " (" + unknown_kind_ + ")";
  std::string ending = ClickEndingText(ending_);
  if (!detail_.empty()) ending += " (" + detail_ + ")";
  // Tests whether a code was set, not its value, so exit code 0 is shown too.
  if (exit_code_) ending += ", exit code " + std::to_string(*exit_code_);
  // The comma is needed only after earlier text: kStarted gives "started, mark written", kNone
  // just "mark written".
  if (marked_) ending += ending.empty() ? "mark written" : ", mark written";
  if (withheld_) ending += ending.empty() ? "no mark" : ", no mark";
  // With no ending, detail, exit code or mark the arrow is left out, as in "cmdButton_Click( 2):no
  // action".
  if (!ending.empty()) record += " -> " + ending;
  return record;
}

}  // namespace cdmenu
