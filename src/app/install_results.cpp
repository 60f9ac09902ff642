/*
 * Turns the ending of each item into an ItemResult and renders results as text, JSON or a log
 * record. SkippedResult and RanResult build the results; each carries its own contribution to the
 * exit code, and CombinedExitCode picks the weightiest of these for the run. The program's own
 * exit code is kept apart from that contribution, so output can show the original number while the
 * run returns one of a few known codes.
 */
#include "app/install_results.h"

#include "app/exit_codes.h"

namespace cdmenu {
namespace {

// Gives an ending without a text of its own some words, so that the outcome never stops after
// "failed: " or "cancelled: ".
std::string EndingWithDetail(const ClickResult& click) {
  std::string text = ClickEndingText(click.ending());
  if (text.empty()) text = "nothing run";
  if (!click.detail().empty()) text += " (" + click.detail() + ")";
  return text;
}

}  // namespace

ItemResult SkippedResult(const ListedItem& item, ChosenHow how) {
  ItemResult result;
  result.id = item.id;
  switch (how) {
    case ChosenHow::kSkipDocument:
      result.outcome = "skipped: document";
      break;
    case ChosenHow::kSkipNoQuietForm:
      result.outcome = "skipped: no quiet form";
      break;
    case ChosenHow::kSkipGreyedOut:
      result.outcome = "skipped: greyed out";
      break;
    // The outcome stays empty here, so callers pass only items marked as skipped.
    case ChosenHow::kRun:  // a run item is never skipped: RanResult tells it
      break;
  }
  return result;
}

ItemResult RanResult(const ListedItem& item, const ClickResult& click) {
  ItemResult result;
  result.id = item.id;
  result.command_line = click.command_line();
  result.exit_code = click.exit_code();
  switch (click.ending()) {
    case ClickEnding::kSimulated:
      result.outcome = "simulated";
      // The steps that begin with "run " are left out, since the command line is already in the
      // result; a step with "run " further inside stays.
      for (const std::string& step : click.steps()) {
        if (step.rfind("run ", 0) != 0) result.steps.push_back(step);
      }
      return result;
    case ClickEnding::kDeclined:
    case ClickEnding::kRefused:
    case ClickEnding::kCancelled:
      result.outcome = "cancelled: " + EndingWithDetail(click);
      result.exit = kExitCancelled;
      return result;
    case ClickEnding::kRefusedDigest:
    case ClickEnding::kRefusedSignature:
      // A pin refused what would have run: a failure of its own name.
      result.outcome = ClickEndingText(click.ending());
      result.exit = kExitFailed;
      return result;
    case ClickEnding::kStarted:
      // A program that started but left no exit code cannot be called a success; it leaves the
      // switch and is reported as failed below.
      if (!result.exit_code) break;
      switch (*result.exit_code) {
        case 0:
          result.outcome = "success";
          return result;
        case kExitRestartNeeded:
          result.outcome = "success, restart needed";
          result.exit = kExitRestartNeeded;
          return result;
        case kExitRestartStarted:
          result.outcome = "success, restart started";
          result.exit = kExitRestartStarted;
          return result;
        // The program's number appears in the text, but the contribution is always 1603: a program
        // that returns 1602 gives "failed: exit code 1602" and is not counted as cancelled.
        default:
          result.outcome = "failed: exit code " + std::to_string(*result.exit_code);
          result.exit = kExitFailed;
          return result;
      }
    default:
      break;
  }
  // Shared by the endings without a case above and by a started program without an exit code.
  result.outcome = "failed: " + EndingWithDetail(click);
  result.exit = kExitFailed;
  return result;
}

int CombinedExitCode(const std::vector<ItemResult>& results) {
  // The list is in order of weight, and the outer loop runs over codes, so the order of the items
  // does not matter: results of 3010, 0 and 1602 give 1602.
  for (int code : {kExitFailed, kExitCancelled, kExitRestartStarted, kExitRestartNeeded}) {
    for (const ItemResult& result : results) {
      if (result.exit == code) return code;
    }
  }
  return kExitSuccess;
}

std::string ResultsText(const std::vector<ItemResult>& results) {
  std::string text;
  for (const ItemResult& result : results) {
    // The dash keeps the column filled, so the command line is the fourth field in each item's
    // line.
    text += result.id + "\t" + result.outcome + "\t" +
            (result.exit_code ? std::to_string(*result.exit_code) : std::string("-")) + "\t" +
            result.command_line + "\r\n";
    for (const std::string& step : result.steps) text += "  " + step + "\r\n";
    for (const std::string& message : result.messages) text += "  " + message + "\r\n";
  }
  return text;
}

void WriteResults(const std::vector<ItemResult>& results, const ToUtf8& to_utf8, JsonWriter& json) {
  json.Key("results").BeginArray();
  for (const ItemResult& result : results) {
    json.BeginObject();
    json.Key("id").String(to_utf8(result.id));
    json.Key("commandLine").String(to_utf8(result.command_line));
    // Written for every item, with null for a missing code, whereas steps and messages are left
    // out when empty.
    json.Key("exitCode");
    if (result.exit_code) {
      json.Number(static_cast<long long>(*result.exit_code));
    } else {
      json.Null();
    }
    json.Key("outcome").String(to_utf8(result.outcome));
    if (!result.steps.empty()) {
      json.Key("steps").BeginArray();
      for (const std::string& step : result.steps) json.String(to_utf8(step));
      json.EndArray();
    }
    if (!result.messages.empty()) {
      json.Key("messages").BeginArray();
      for (const std::string& message : result.messages) json.String(to_utf8(message));
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
}

std::string ResultRecord(const ItemResult& result) {
  std::string record = "Install " + result.id + ": " + result.outcome;
  // Avoids giving the number twice: "failed: exit code 5" stays as it is, while "success" becomes
  // "success (exit code 0)".
  if (result.exit_code && result.outcome.find("exit code") == std::string::npos) {
    record += " (exit code " + std::to_string(*result.exit_code) + ")";
  }
  if (!result.command_line.empty()) record += ": " + result.command_line;
  return record;
}

}  // namespace cdmenu
