#include "app/startup.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/single_instance.h"
#include "fakes/fake_platform.h"

namespace cdmenu {
namespace {

using testing::FakePlatform;
using testing::ProgramTerminated;

constexpr char kLogPath[] = "C:\\TEMP\\SETUP.LOG";
constexpr char kTitle[] = "QUENTARBIX Server Systems and Motherboards Drivers & Tools Setup CD";

// One copy of the program on a fake machine; copies made from the same
// events table see each other's named events.
struct Copy {
  explicit Copy(
      std::shared_ptr<testing::EventTable> events = std::make_shared<testing::EventTable>())
      : fake(std::move(events)), main(fake.bundle, 15.0) {
    fake.files.AddFolder("C:\\TEMP");
  }
  void SetFlags(const std::string& flags) {
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "SETUP DEBUG LOG",
                            flags);
  }
  // Runs the load handler; true when it returned (the window is to be shown).
  bool Load() {
    try {
      FormLoad(main);
      return true;
    } catch (const ProgramTerminated&) {
      return false;
    }
  }
  std::string Log() const { return fake.files.Content(kLogPath); }
  bool Logged(const std::string& record) const {
    return Log().find("\"" + record + "\"\r\n") != std::string::npos;
  }

  FakePlatform fake;
  MainForm main;
};

struct FlagsCase {
  const char* value;  // nullptr: no value at all
  bool log_written;
  bool replaced;
};

class DebugFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(DebugFlagsTest, SwitchLogAndCheckingButton) {
  const FlagsCase& c = GetParam();
  Copy copy;
  copy.fake.files.AddFile(kLogPath, "\"earlier run\"\r\n");
  if (c.value) copy.SetFlags(c.value);
  ASSERT_TRUE(copy.Load());
  bool kept = copy.Log().rfind("\"earlier run\"\r\n", 0) == 0;
  EXPECT_EQ(copy.Logged("g_nLogFileNumber= 1"), c.log_written);
  EXPECT_EQ(kept, !c.replaced);
  EXPECT_EQ(copy.main.cmdINICheck().visible(), c.log_written);
  EXPECT_EQ(copy.main.cmdINICheck().enabled(), c.log_written);
  EXPECT_EQ(copy.main.log.g_bLog, c.log_written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DebugFlagsTest,
    ::testing::Values(FlagsCase{"1", true, false}, FlagsCase{"3", true, true},
                      FlagsCase{"2", false, false}, FlagsCase{"4", false, false},
                      FlagsCase{"5", true, false}, FlagsCase{" 3 ", true, true},
                      FlagsCase{"3 (replace)", true, true}, FlagsCase{"", false, false},
                      FlagsCase{nullptr, false, false}, FlagsCase{"on", false, false},
                      FlagsCase{"1.5", false, false} /* rounds to 2 */,
                      FlagsCase{"2.5", false, false} /* rounds to 2, half to even */,
                      FlagsCase{"0.6", true, false}, FlagsCase{"-1", true, true}));

TEST(StartupTest, LogHoldsTheStartRecordsInOrder) {
  Copy copy;
  copy.SetFlags("3");
  copy.fake.system.program_folder = "D:\\setup";
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.Log(),
            "\"\r\n\"\r\n"
            "\"g_nLogFileNumber= 1\"\r\n"
            "\"Application root=D:\\setup\\\"\r\n"
            "\"OS=WIN7\"\r\n");
  EXPECT_EQ(copy.main.g_strOS, "WIN7");
  EXPECT_EQ(copy.main.g_strSetupCDUtilityTitle, kTitle);
}

TEST(StartupTest, ApplicationRootHasExactlyOneTrailingBackslash) {
  for (auto [folder, root] : {std::pair<const char*, const char*>{"D:\\", "D:\\"},
                              {"D:\\setup", "D:\\setup\\"},
                              {"\\\\server\\share\\cd", "\\server\\share\\cd\\"}}) {
    Copy copy;
    copy.fake.system.program_folder = folder;
    ASSERT_TRUE(copy.Load());
    EXPECT_EQ(copy.main.g_strAppRoot, root) << folder;
  }
}

TEST(StartupTest, TemplatesAreHiddenAndTheMenuFileDefaultsToTheProgramName) {
  Copy copy;
  copy.fake.system.program_base_name = "AUTORUN";
  ASSERT_TRUE(copy.Load());
  for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
    platform::Control* control = copy.main.form.Find(name, 0);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->visible()) << name;
    EXPECT_FALSE(control->enabled()) << name;
  }
  EXPECT_EQ(copy.main.g_strFinalINI, "AUTORUN.ini");
}

TEST(StartupTest, MissingVersionLibraryIsLoggedAndTheStartGoesOn) {
  Copy copy;
  copy.SetFlags("1");
  copy.fake.version_library.missing = true;
  ASSERT_TRUE(copy.Load());
  EXPECT_TRUE(copy.Logged("Form_Load-Err_handler: 53->File not found: VerBuild.dll"));
  EXPECT_TRUE(copy.Logged("OS=UNKNOWN"));
  EXPECT_TRUE(copy.fake.message_boxes.shown.empty());
  EXPECT_FALSE(copy.main.cmdButton0().visible());  // later steps still ran
}

TEST(StartupTest, OtherErrorsShowErrorAndEndThroughEndProgram) {
  Copy copy;
  copy.SetFlags("1");
  copy.fake.version_library.missing = false;
  // A version library whose answer cannot be had: anything but "not found".
  struct Broken : testing::FakeVersionLibrary {
    int32_t GetPlatformId() override { throw RunError(kErrEntryPointMissing, "no entry"); }
  };
  Broken broken;
  platform::Platform bundle{copy.fake.registry, copy.fake.files, copy.fake.system,
                            copy.fake.message_boxes, broken, copy.fake.shell,
                            copy.fake.windows};
  MainForm main(bundle, 15.0);
  EXPECT_THROW(FormLoad(main), ProgramTerminated);
  ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
  const auto& box = copy.fake.message_boxes.shown[0];
  EXPECT_EQ(box.text, "Error!!\r\nPlease double check if you select the Correct Windows Edition");
  EXPECT_EQ(box.style, platform::kMbOkOnly);
  EXPECT_EQ(box.title, kTitle);
  EXPECT_TRUE(copy.Logged("Form_Load-Err_handler: 453->no entry"));
  EXPECT_NE(copy.Log().find("\"EndProgram:CloseHandle("), std::string::npos);
  EXPECT_EQ(copy.fake.files.open_output_files(), 0);     // the log was closed
  EXPECT_TRUE(copy.fake.system.events().names.empty());  // the event was released
}

TEST(StartupTest, LogThatCannotBeOpenedIsFatal) {
  for (bool no_temp_folder : {true, false}) {
    Copy copy;
    copy.SetFlags("1");
    if (no_temp_folder) {
      copy.fake.system.temp_path = "";
    } else {
      copy.fake.files.AddUnreadableFile(kLogPath);
    }
    EXPECT_FALSE(copy.Load());
    ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
    EXPECT_EQ(copy.fake.message_boxes.shown[0].text.rfind("Error!!\r\n", 0), 0u);
  }
}

TEST(StartupTest, DebugFlagsOutOfRangeAreFatal) {
  Copy copy;
  copy.SetFlags("99999999999");
  EXPECT_FALSE(copy.Load());
  ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(copy.fake.message_boxes.shown[0].title, kTitle);
}

TEST(SingleInstanceTest, SecondCopyWarnsAndEndsWhileTheFirstRuns) {
  auto events = std::make_shared<testing::EventTable>();
  Copy first(events);
  first.SetFlags("1");
  ASSERT_TRUE(first.Load());
  ASSERT_EQ(events->names.count("QUENTARBIX Setup CD Utility"), 1u);

  Copy second(events);
  second.SetFlags("1");
  EXPECT_FALSE(second.Load());
  ASSERT_EQ(second.fake.message_boxes.shown.size(), 1u);
  const auto& box = second.fake.message_boxes.shown[0];
  const std::string warning =
      "One instance of this program is running.\r\nYou can not execute it twice at the same time!";
  EXPECT_EQ(box.text, warning);
  EXPECT_EQ(box.style, platform::kMbOkOnly | platform::kMbExclamation);
  EXPECT_EQ(box.title, kTitle);
  EXPECT_TRUE(second.Logged(warning));
  EXPECT_FALSE(second.Logged("OS=WIN7"));                         // it ended before the next step
  EXPECT_EQ(second.Log().find("EndProgram"), std::string::npos);  // not through EndProgram

  EXPECT_EQ(events->names.count("QUENTARBIX Setup CD Utility"), 1u);  // first unaffected
  EXPECT_THROW(EndProgram(first.main), ProgramTerminated);
  Copy third(events);
  EXPECT_TRUE(third.Load());
}

TEST(SingleInstanceTest, EndProgramReleasesTheEventAndClosesTheLog) {
  Copy copy;
  copy.SetFlags("1");
  ASSERT_TRUE(copy.Load());
  platform::KernelHandle handle = copy.main.g_GlobalEventHandle;
  ASSERT_NE(handle, 0u);
  EXPECT_THROW(EndProgram(copy.main), ProgramTerminated);
  std::string expected = "\"EndProgram:CloseHandle(" + std::to_string(handle) + ") is OK\"\r\n";
  ASSERT_GE(copy.Log().size(), expected.size());
  EXPECT_EQ(copy.Log().substr(copy.Log().size() - expected.size()), expected);
  EXPECT_EQ(copy.main.log.g_nLogFileNumber, 0);
  EXPECT_EQ(copy.fake.files.open_output_files(), 0);
}

TEST(SingleInstanceTest, WithoutAnEventTheCloseIsNotOk) {
  Copy copy;
  copy.SetFlags("1");
  copy.fake.system.event_creation_fails = true;
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.main.g_GlobalEventHandle, 0u);
  EXPECT_THROW(EndProgram(copy.main), ProgramTerminated);
  EXPECT_TRUE(copy.Logged("EndProgram:CloseHandle(0) is not OK"));
}

}  // namespace
}  // namespace cdmenu
