/*
 * Feeds whole command lines to ReadCommandSwitches and compares what comes back. Accepted lines
 * must give an empty error and the expected value in every field the table lists; refused lines
 * must still count as switches and carry a reason in the error text. A last test covers
 * CommandWords, which cuts a line into words and handles the quotes.
 */
#include "app/command_switches.h"

#include <gtest/gtest.h>

#include <ostream>

namespace cdmenu {
namespace {

struct SwitchCase {
  const char* line;
  bool switches;
  SwitchMode mode;
  const char* model;  // nullptr: no /model
  const char* log_file;
  const char* items;  // the ids joined with "|"
  bool json, quiet, accept_eula, simulate;
};

// The brackets make an empty line and one of blanks only visible in the output.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  // The separator goes in only once there is text, so {"a", "b"} gives "a|b" and an empty list
  // gives "", which is what rows without items expect.
  for (const std::string& item : items) out += (out.empty() ? "" : "|") + item;
  return out;
}

class ReadSwitchesTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ReadSwitchesTest, Fields) {
  const SwitchCase& c = GetParam();
  CommandSwitches s = ReadCommandSwitches(c.line);
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(s.switches, c.switches);
  EXPECT_EQ(s.mode, c.mode);
  // A missing model and an empty one are different results, so presence is compared before the
  // text.
  EXPECT_EQ(s.model.has_value(), c.model != nullptr);
  // EXPECT_EQ above does not stop the test, so both sides are checked again here; otherwise a
  // missing model would be dereferenced.
  if (c.model && s.model) {
    EXPECT_EQ(*s.model, c.model);
  }
  EXPECT_EQ(s.log_file, c.log_file);
  EXPECT_EQ(Joined(s.items), c.items);
  EXPECT_EQ(s.json, c.json);
  EXPECT_EQ(s.quiet, c.quiet);
  EXPECT_EQ(s.accept_eula, c.accept_eula);
  EXPECT_EQ(s.simulate, c.simulate);
}

// Short names that keep each row of the table below readable.
constexpr SwitchMode kMenu = SwitchMode::kMenu, kUsage = SwitchMode::kUsage,
                     kList = SwitchMode::kList, kInstall = SwitchMode::kInstall;

// Each row lists all fields, so a switch that also sets a neighbouring field fails its row. The
// last four flags stand in the order json, quiet, accept_eula, simulate. "/install
// Button_3,picture_1" keeps the case of its ids, while "ALL" and "Recommended" come back in lower
// case. "/norestart" is accepted but shows in none of the compared fields.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadSwitchesTest,
    ::testing::Values(
        // Not switches: the board model of today, whatever follows.
        SwitchCase{"", false, kMenu, nullptr, "", "", false, false, false, false},
        SwitchCase{"K4TM6", false, kMenu, nullptr, "", "", false, false, false, false},
        SwitchCase{"K4TM6 /list", false, kMenu, nullptr, "", "", false, false, false, false},
        SwitchCase{"  ", false, kMenu, nullptr, "", "", false, false, false, false},
        // The usage, in every spelling, wins over the rest.
        SwitchCase{"/?", true, kUsage, nullptr, "", "", false, false, false, false},
        SwitchCase{"-HELP", true, kUsage, nullptr, "", "", false, false, false, false},
        SwitchCase{"/list /?", true, kUsage, nullptr, "", "", false, false, false, false},
        // Listing.
        SwitchCase{"/LIST", true, kList, nullptr, "", "", false, false, false, false},
        SwitchCase{" -list -Json", true, kList, nullptr, "", "", true, false, false, false},
        SwitchCase{"/list /quiet /model K4TM6", true, kList, "K4TM6", "", "", false, true, false,
                   false},
        // Quoted arguments keep their blanks; a quoted first word still counts.
        SwitchCase{"/list /log \"C:\\my logs\\a.log\"", true, kList, nullptr, "C:\\my logs\\a.log",
                   "", false, false, false, false},
        SwitchCase{"\"/list\" /model \"K4 TM6\"", true, kList, "K4 TM6", "", "", false, false,
                   false, false},
        // Installing: ids as written, the two words in lower case.
        SwitchCase{"/install Button_3,picture_1 /quiet /accepteula /norestart", true, kInstall,
                   nullptr, "", "Button_3|picture_1", false, true, true, false},
        SwitchCase{"/install ALL /simulate /json", true, kInstall, nullptr, "", "all", true, false,
                   false, true},
        SwitchCase{"-install Recommended", true, kInstall, nullptr, "", "recommended", false, false,
                   false, false},
        // Switches without a mode: the menu with the model and the log.
        SwitchCase{"/model K4TM6 /log menu.log", true, kMenu, "K4TM6", "menu.log", "", false, false,
                   false, false}));

struct RefusedCase {
  const char* line;
  const char* reason;  // a part of the error text
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << "[" << c.line << "]"; }

class RefusedSwitchesTest : public ::testing::TestWithParam<RefusedCase> {};

// The line must still be reported as switches when it is refused; otherwise a caller could take a
// mistyped switch for a board model. Only a part of the message is searched for, so the wording
// around it may change, and the full text is printed on failure.
TEST_P(RefusedSwitchesTest, GiveTheirReason) {
  CommandSwitches s = ReadCommandSwitches(GetParam().line);
  EXPECT_TRUE(s.switches);
  EXPECT_NE(s.error.find(GetParam().reason), std::string::npos) << s.error;
}

// "/log /list" and "/install /quiet" show that a following switch is not swallowed as the missing
// value. "a,,b" splits into three parts, and the empty middle one is refused instead of skipped.
// "/model X /json" shows that a model alone does not count as the mode which /json needs.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedSwitchesTest,
    ::testing::Values(RefusedCase{"/lsit", "unknown switch /lsit"},
                      RefusedCase{"/list K4TM6", "\"K4TM6\" is not a switch"},
                      RefusedCase{"/model", "/model needs NAME"},
                      RefusedCase{"/log /list", "/log needs FILE"},
                      RefusedCase{"/install", "/install needs ITEMS"},
                      RefusedCase{"/install /quiet", "/install needs ITEMS"},
                      RefusedCase{"/install a,,b", "empty item id"},
                      RefusedCase{"/json", "/json goes with /list or /install"},
                      RefusedCase{"/model X /json", "/json goes with"},
                      RefusedCase{"/quiet", "/quiet goes with"},
                      RefusedCase{"/list /simulate", "/simulate goes with /install"},
                      RefusedCase{"/list /install all", "cannot be combined"}));

// Quotes group but do not end a word: "b c" followed directly by d joins to "b cd". A pair of
// quotes with nothing inside still yields an empty word, while blanks and tabs outside quotes only
// separate.
TEST(CommandWordsTest, QuotesGroupBlanksAndVanish) {
  EXPECT_EQ(CommandWords("  a\t\"b c\"d \"\" e "),
            (std::vector<std::string>{"a", "b cd", "", "e"}));
}

}  // namespace
}  // namespace cdmenu
