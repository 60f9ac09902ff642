/*
 * Checks how a board model is counted in a list and how a menu or chipset section uses the list to
 * decide whether it fits the board. The first part calls CountModelMatches with plain texts. The
 * second gives SectionFitsBoard a list, a model and registry conditions, which matter when the
 * list and model cannot decide. Its fixture reads the log back, so a case fixes both the decision
 * and the exact records written on the way.
 */
#include "config/model_match.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/fake_files.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_system.h"

namespace cdmenu {
namespace {

struct CountCase {
  const char* list;
  const char* model;
  const char* separator;
  int16_t count;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const CountCase& c, std::ostream* os) { *os << (c.list ? c.list : "(none)"); }

class CountModelMatchesTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountModelMatchesTest, Count) {
  const CountCase& c = GetParam();
  EXPECT_EQ(CountModelMatches(c.list, c.model, c.separator), c.count)
      << "list " << c.list << ", model " << c.model;
}

// The results are those of searching for the model plus separator in the list plus separator.
// "TM6," is found at the end of "K4TR2,K4TM6,", so a matching ending counts, while "K4TR," is not
// found. A space after the separator does no harm, but one before it prevents the match.
INSTANTIATE_TEST_SUITE_P(
    SingleModel, CountModelMatchesTest,
    ::testing::Values(
        CountCase{"K4TR2,K4TM6", "K4TM6", ",", 1}, CountCase{"K4TR2,K4TM6", "TM6", ",", 1},
        CountCase{"K4TR2,K4TM6", "K4TR", ",", 0}, CountCase{"K4TR2,K4TM6", "k4tm6", ",", 1},
        CountCase{"K4TR2-F", "K4TR2", ",", 0}, CountCase{"AK4TR2", "K4TR2", ",", 1},
        CountCase{"K4TR2, K4TM6", "K4TM6", ",", 1}, CountCase{"K4TR2 ,K4TM6", "K4TR2", ",", 0},
        CountCase{"A/K4TR2", "A", ",", 0} /* "/" separates nothing */,
        CountCase{"", "K4TR2", ",", 0}, CountCase{"setup.exe;msiexec.exe", "SETUP.EXE", ";", 1}));

// A model that contains the separator is split, and its pieces are counted as found anywhere in
// the list. "K4T,R2" gives 2 in "K4TR2-F", where the single model "K4TR2" gives 0 because no
// separator follows it. An empty piece counts as found unless the list is empty.
INSTANTIATE_TEST_SUITE_P(
    ModelList, CountModelMatchesTest,
    ::testing::Values(CountCase{"K4TR2", "K4TR2,XYZ", ",", 1} /* no piece after the last "," */,
                      CountCase{"K4TR2,XYZ", "xyz,k4tr2", ",", 2},
                      CountCase{"K4TR2", "K4TR2,", ",", 2} /* "K4TR2,," holds an empty piece */,
                      CountCase{"K4TR2", "K4TR2,,XYZ", ",", 2} /* the empty piece counts */,
                      CountCase{"K4TR2", ",K4TR2", ",", 2}, CountCase{"", "K4TR2,,", ",", 0},
                      CountCase{"K4TR2-F", "K4T,R2", ",", 2} /* plain substrings */));

constexpr char kPci[] = "SYSTEM\\CurrentControlSet\\Enum\\PCI";
constexpr char kLogPath[] = "C:\\TEMP\\SETUP.LOG";

enum class Conditions { kNone, kHolding, kFailing };

struct FitCase {
  BoardSection kind;
  const char* list;
  const char* model;
  bool known;
  Conditions conditions;
  bool fits;
  std::vector<std::string> tail;  // the log lines after the first three
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const FitCase& c, std::ostream* os) { *os << (c.list ? c.list : "(none)"); }

class SectionFitsBoardTest : public ::testing::TestWithParam<FitCase> {
 protected:
  SectionFitsBoardTest() {
    // The folder and the g_bLog switch are set up before the log is opened, so that its records
    // land in kLogPath.
    files.AddFolder("C:\\TEMP");
    log.g_bLog = true;
    log.Open(true);
    fake.AddKey(platform::kHkeyLocalMachine, std::string(kPci) + "\\VEN_8086&DEV_1234");
  }
  // One condition holding or failing, and one with only RegKey (fails in a
  // chipset section, passes in a menu section), combined with AND.
  static std::vector<RegCondition> ConditionList(Conditions kind) {
    // Conditions count from 1 and entry 0 is left blank, so a list of one entry means no
    // conditions.
    std::vector<RegCondition> list(1);
    if (kind == Conditions::kNone) return list;
    list.resize(3);
    list[1].RegKey = kPci;
    // DEV_1234 is a part of the subkey added in the constructor; no subkey contains DEV_FFFF.
    list[1].RegSubkey = kind == Conditions::kHolding ? "DEV_1234" : "DEV_FFFF";
    list[2].RegKey = kPci;
    return list;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::string text = files.Content(kLogPath);
    // A record stands in quotes and ends with CR LF. For "abc" at position 0 the closing quote is
    // at 4, three characters are taken from position 1, and the search goes on at 7, behind the
    // line break.
    for (size_t at = 0; (at = text.find('"', at)) != std::string::npos;) {
      size_t end = text.find("\"\r\n", at + 1);
      lines.push_back(text.substr(at + 1, end - at - 1));
      at = end + 3;
    }
    return lines;
  }

  testing::FakeFileSystem files;
  testing::FakeSystem system;
  DiagnosticLog log{files, system};
  testing::FakeRegistry fake;
  RegistryAccess registry{fake};
};

constexpr char kNoMatch[] = "No matching model detected by comparing ProductName...";
constexpr char kCheckReg[] =
    "Check registry data for supported model by comparing PCI device ID...";
constexpr char kWarning[] = "WARNING!!! No ProductName checking and no registry data checking.";

TEST_P(SectionFitsBoardTest, DecisionAndLogLines) {
  const FitCase& c = GetParam();
  bool chipset = c.kind == BoardSection::kChipset;
  std::vector<RegCondition> conditions = ConditionList(c.conditions);
  const int16_t number = 3;
  EXPECT_EQ(SectionFitsBoard(c.kind, number, c.list, c.model, c.known, &conditions, registry, log),
            c.fits);
  // The first three records come from opening the log, the next three from the start of the
  // decision; `tail` holds what follows these six.
  std::vector<std::string> expected = {
      kLogFirstRecord,
      kLogVersionRecord,
      "g_nLogFileNumber= 1",
      std::string("Check SupportMBModel for  3") + (chipset ? "chipset." : "dialog."),
      std::string("SupportMBModel=") + c.list,
      std::string("g_strModel=") + c.model};
  expected.insert(expected.end(), c.tail.begin(), c.tail.end());
  EXPECT_EQ(LogLines(), expected);
  // The warning is the last record whenever the conditions were evaluated, even if they hold, so
  // it serves here as the sign of an evaluation.
  bool evaluated = !c.tail.empty() && c.tail.back() == kWarning;
  // With kNone the list has no entry 1 to look at.
  if (c.conditions != Conditions::kNone) {
    EXPECT_EQ(conditions[1].RegAndOr == "AND", evaluated) << "written back by the evaluation";
  }
}

constexpr BoardSection kChip = BoardSection::kChipset;
constexpr BoardSection kDlg = BoardSection::kDialog;

// A known model that is not in the list ends the decision with no further record, even if the
// conditions would hold. With `known` false a dialog still goes by its list, but a chipset turns
// to the conditions. For kHolding, entry 1 holds in both kinds, and entry 2, with only a RegKey,
// makes the chipset fail and lets the dialog pass. Without conditions the answer is false.
INSTANTIATE_TEST_SUITE_P(
    Rule, SectionFitsBoardTest,
    ::testing::Values(
        // The model list decides; conditions are not looked at.
        FitCase{kChip,
                "K4TR2,K4TM6",
                "K4TM6",
                true,
                Conditions::kFailing,
                true,
                {"Bingo! K4TM6 is supported."}},
        FitCase{kChip, "K4TR2", "K4TM6", true, Conditions::kHolding, false, {}},
        FitCase{kDlg,
                "K4TR2,K4TM6",
                "K4TR2",
                false,
                Conditions::kNone,
                true,
                {"Bingo! K4TR2 is supported."}},
        FitCase{kDlg, "K4TR2", "K4TM6", false, Conditions::kHolding, false, {}},
        // No list, an empty model or (chipsets) an unknown model: conditions decide.
        FitCase{kChip,
                "K4TR2",
                "K4TR2",
                false,
                Conditions::kFailing,
                false,
                {kNoMatch, kCheckReg, kWarning}},
        FitCase{
            kChip, "", "K4TR2", true, Conditions::kHolding, false, {kNoMatch, kCheckReg, kWarning}},
        FitCase{
            kDlg, "", "K4TR2", true, Conditions::kHolding, true, {kNoMatch, kCheckReg, kWarning}},
        FitCase{
            kDlg, "K4TR2", "", true, Conditions::kFailing, false, {kNoMatch, kCheckReg, kWarning}},
        FitCase{kChip, "K4TR2", "", true, Conditions::kNone, false, {}},
        FitCase{kDlg, "", "", true, Conditions::kNone, false, {}}));

}  // namespace
}  // namespace cdmenu
