// What an install from the command line did with each chosen item, and the
// one exit code that sums it up for a deployment tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/click_result.h"
#include "app/install_choice.h"
#include "app/menu_listing.h"
#include "common/json_text.h"

namespace cdmenu {

struct ItemResult {
  std::string id;
  std::string command_line;           // what ran (or would run); empty when nothing did
  std::optional<uint32_t> exit_code;  // the program's, when it ran to its end
  // "success", "success, restart needed", "success, restart started",
  // "failed: ...", "refused: digest", "refused: signature", "cancelled: ...",
  // "skipped: ...", "simulated".
  std::string outcome;
  // What the item adds to the run's exit code: 0, 3010, 1641, 1602 or 1603.
  int exit = 0;
  std::vector<std::string> messages;  // the boxes a quiet run kept from the user
  // /simulate: the steps before the run ("fetch URL", "copy FILE", "unpack ARCHIVE").
  std::vector<std::string> steps;
};

// The result of an item that was not run: "skipped: document",
// "skipped: no quiet form" or "skipped: greyed out"; it adds nothing to the
// exit code.
ItemResult SkippedResult(const ListedItem& item, ChosenHow how);

// The result of an item whose click steps ran as `click` tells: exit code 0,
// 3010 or 1641 is a success (of its kind); any other exit code and every
// step that failed is a failure (1603), a pin that refused the file
// ("refused: digest", "refused: signature") too; a download the user refused or
// cancelled, or a warning answered No, is a cancel (1602).
ItemResult RanResult(const ListedItem& item, const ClickResult& click);

// The run's exit code: 1603 when an item failed, else 1602 when one was
// cancelled, else 1641 when one started a restart, else 3010 when one needs
// a restart, else 0 (also when nothing was chosen).
int CombinedExitCode(const std::vector<ItemResult>& results);

// One line per item: id, outcome, exit code ("-" when none) and command
// line, parted by tabs, each line ending in CR LF; each simulated step and
// each kept message follows on a line of its own after two blanks.
std::string ResultsText(const std::vector<ItemResult>& results);

// The "results" member: [{id, commandLine, exitCode, outcome}], exitCode
// null for an item that did not run to its end, "steps" for a simulated
// item with steps before its run, and "messages" where a quiet run kept any.
void WriteResults(const std::vector<ItemResult>& results, const ToUtf8& to_utf8, JsonWriter& json);

// The log record of an item: "Install Button_3: success (exit code 0): "D:\Setup.exe" /s".
std::string ResultRecord(const ItemResult& result);

}  // namespace cdmenu
