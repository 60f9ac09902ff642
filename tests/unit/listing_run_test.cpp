/*
 * Runs RunListing, the /list switch, on a faked machine and checks its output as plain text and as
 * JSON, its log and its exit codes. A Listing object prepares folders and registry but no menu, so
 * a test adds the menu file it needs before calling Run, or leaves it out to provoke an ending.
 * When no menu can be listed, the output tells the ending in place of the items, and the texts
 * meant for message boxes go there too.
 */
#include "app/listing_run.h"

#include <gtest/gtest.h>

#include "app/exit_codes.h"
#include "fakes/fake_platform.h"
#include "menu_text.h"

namespace cdmenu {
namespace {

using testing::SectionText;

// A menu whose elements cover every rule of the listing: shown or not, an
// action or none, a mark that is set, unset or missing, enabled or not.
std::string ListingMenu() {
  // Button_Lan and Button_Off share the mark "Lan", so one registry value makes both count as
  // installed. The head button_raid is in lower case on purpose, to show that the output keeps the
  // menu's spelling.
  return SectionText("Dialog_1", "Caption=Test menu\r\nRegAndOr=AND\r\n") +
         SectionText("Button_Lan",
                     "Caption=LAN \"Intel\" driver\r\nActionType=EXE\r\n"
                     "ActionFile=lan\\setup.exe\r\nState1_RegKey=SOFTWARE\\T\r\n"
                     "State1_RegSubkey=Lan\r\n") +
         SectionText("Label_1", "Caption=Drivers\r\n") +
         SectionText("Picture_Web",
                     "ToolTip=Web site\r\nActionType=HTM\r\n"
                     "ActionFile=web\\index.htm\r\n") +
         SectionText("button_raid",
                     "Caption=RAID\r\nActionType=MSI\r\nActionFile=raid.msi\r\n"
                     "State1_RegKey=SOFTWARE\\T\r\nState1_RegSubkey=Raid\r\n") +
         "[Button_Hidden]\r\nVisible=1\r\nSupportOS=NOSUCH\r\nSupportMBModel=OTHER\r\nActionType="
         "DOC\r\nActionFile=a.pdf\r\n" +
         SectionText("Button_NoAction", "Caption=Nothing\r\n") +
         SectionText("Button_Off",
                     "Caption=Off\r\nActionType=EXE\r\nActionFile=off.exe\r\n"
                     "State1_RegKey=SOFTWARE\\T\r\nState1_RegSubkey=Lan\r\n");
}

// The output is not cleared between runs, so a test should call Run once per object.
struct Listing {
  Listing() {
    fake.files.AddFolder("C:\\TEMP");
    fake.files.AddFolder("D:\\");
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "MBModel",
                            "K4TR2");
    // Sets the mark for Lan and leaves the one for Raid unset, which gives the states "installed"
    // and "not installed".
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\T", "Lan", "1");
  }
  int Run(const std::string& line) {
    // The log quotes the command line from the system, so the fake has to know the same line as
    // the parser.
    fake.system.command_line = line;
    return RunListing(ReadCommandSwitches(line), fake.bundle, Same, &out);
  }
  static std::string Same(const std::string& text) { return text; }
  bool StartedExplorer() const {
    for (const auto& start : fake.system.started) {
      // rfind with position 0 can match just at the start, so this asks whether the line begins
      // with explorer.exe.
      if (start.command_line.rfind("explorer.exe", 0) == 0) return true;
    }
    return false;
  }

  testing::FakePlatform fake;
  std::string out;
};

// Label_1 and Button_NoAction are left out for want of an action, and Button_Hidden because its
// system and model do not fit. Picture_Web has no mark to look for and is told as "unknown". The
// MSI counts as quiet without QuietArgs, the EXE items do not.
TEST(ListingRunTest, ShownItemsWithAnActionInCreationOrder) {
  Listing run;
  run.fake.files.AddFile("D:\\autorun.ini", ListingMenu());
  EXPECT_EQ(run.Run("/list"), kExitSuccess);
  EXPECT_EQ(
      run.out,
      "Button_Lan\tinstalled\tLAN \"Intel\" driver\tEXE\tD:\\lan\\setup.exe\tno quiet form\r\n"
      "Picture_Web\tunknown\tWeb site\tHTM\tD:\\web\\index.htm\tno quiet form\r\n"
      "button_raid\tnot installed\tRAID\tMSI\tD:\\raid.msi\tquiet\r\n"
      "Button_Off\tinstalled\tOff\tEXE\tD:\\off.exe\tno quiet form\r\n");
  EXPECT_TRUE(run.fake.message_boxes.shown.empty());
}

TEST(ListingRunTest, JsonHoldsTheRunsFactsAndItems) {
  Listing run;
  run.fake.files.AddFile("D:\\autorun.ini", ListingMenu());
  EXPECT_EQ(run.Run("/list /json /model k4tm6"), kExitSuccess);
  const std::string head = "{\"os\": \"";
  // The system's name comes from the machine, so just the text before its value is compared here.
  ASSERT_EQ(run.out.compare(0, head.size(), head), 0) << run.out;
  // The switch's model, not the registry's, upper case as the menu holds it.
  EXPECT_NE(run.out.find("\"model\": \"K4TM6\", \"chipset\": \"\", \"menuFile\": "
                         "\"autorun.ini\", \"dialog\": \"Dialog_1\", \"items\": [{\"id\": "
                         "\"Button_Lan\", \"caption\": \"LAN \\\"Intel\\\" driver\", \"action\": "
                         "\"EXE\", \"target\": \"D:\\\\lan\\\\setup.exe\", \"quiet\": false, "
                         "\"state\": \"installed\"}, {\"id\": \"Picture_Web\""),
            std::string::npos)
      << run.out;
  // The last five characters close the last item, the item list and the whole object, then end the
  // line.
  EXPECT_EQ(run.out.substr(run.out.size() - 5), "}]}\r\n");
}

TEST(ListingRunTest, LogGoesToTheSwitchsFile) {
  Listing run;
  run.fake.files.AddFile("D:\\autorun.ini", ListingMenu());
  run.fake.files.AddFolder("C:\\logs");
  EXPECT_EQ(run.Run("/list /log C:\\logs\\a.log /model K4TM6"), kExitSuccess);
  const std::string log = run.fake.files.Content("C:\\logs\\a.log");
  // The line is logged with its switches as typed, model in upper case included.
  EXPECT_NE(log.find("\"Command='/list /log C:\\logs\\a.log /model K4TM6'\"\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\"After Ini_Read(D:\\autorun.ini)\"\r\n"), std::string::npos);
  // With /log the usual file in C:\TEMP must not appear beside the named one.
  EXPECT_FALSE(run.fake.files.HasFile("C:\\TEMP\\SETUP.LOG"));
}

struct EndingCase {
  const char* menu;  // nullptr: no menu file
  const char* line;
  StartupEnding ending;
  int code;
  bool explorer;  // Explorer was started on the program's drive
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.line; }

class ListingEndingTest : public ::testing::TestWithParam<EndingCase> {};

// The ending has to be the very start of the output; what follows it, such as the boxes' texts, is
// left open.
TEST_P(ListingEndingTest, TellsTheEndingAndItsCode) {
  const EndingCase& c = GetParam();
  Listing run;
  if (c.menu) run.fake.files.AddFile("D:\\autorun.ini", c.menu);
  EXPECT_EQ(run.Run(c.line), c.code);
  const std::string told = std::string("ending: ") + StartupEndingName(c.ending) + "\r\n";
  EXPECT_EQ(run.out.compare(0, told.size(), told), 0) << run.out;
  EXPECT_EQ(run.StartedExplorer(), c.explorer);
  EXPECT_TRUE(run.fake.message_boxes.shown.empty()) << "the boxes' texts go to the output";
}

// The second and third cases use the same menu: without /quiet Explorer opens, with /quiet it does
// not, and the exit code is the same. A menu that cannot be read and one with an unknown section
// both end with kExitCdUnusable.
INSTANTIATE_TEST_SUITE_P(
    Endings, ListingEndingTest,
    ::testing::Values(EndingCase{nullptr, "/list", StartupEnding::kCannotRead, kExitCdUnusable,
                                 false},
                      EndingCase{"[Dialog_1]\r\nSupportOS=NOSUCH\r\n", "/list",
                                 StartupEnding::kNoDialog, kExitNotForThisMachine, true},
                      EndingCase{"[Dialog_1]\r\nSupportOS=NOSUCH\r\n", "/list /quiet",
                                 StartupEnding::kNoDialog, kExitNotForThisMachine, false},
                      EndingCase{"[Dialog_1]\r\n[Nonsense]\r\n", "/list",
                                 StartupEnding::kSyntaxError, kExitCdUnusable, false}));

// No menu file is added, which makes the reading fail. Under /json the box's text moves into
// "messages" and no plain "ending:" line is written.
TEST(ListingRunTest, EndingAsJsonCarriesTheBoxesText) {
  Listing run;
  EXPECT_EQ(run.Run("/list /json"), kExitCdUnusable);
  EXPECT_EQ(run.out,
            "{\"ending\": \"cannot read\", \"messages\": [\"Can not read Setup CD configuration "
            "file: autorun.ini.\"]}\r\n");
}

}  // namespace
}  // namespace cdmenu
