/*
 * Runs RunInstall on a faked machine and checks what a user or a script would see of it: the exit
 * code, the output text, the command lines started and the marks left in the registry. An Install
 * object builds that machine in its constructor, a test then alters files, registry, exit codes or
 * downloads, and Run hands one command line to the code under test. The alterations have to come
 * before Run, which acts at once. The output is cleared at the start of a Run, while started
 * processes, files and registry carry over to the next one in the same test.
 */
#include "app/install_run.h"

#include <gtest/gtest.h>

#include <map>

#include "app/exit_codes.h"
#include "app/listing_run.h"
#include "fakes/fake_actions.h"
#include "fakes/fake_platform.h"
#include "headless/installed_software.h"
#include "menu_text.h"
#include "zip_test_archive.h"

namespace cdmenu {
namespace {

// The same key as in the menu's State1_RegKey lines. If the two drift apart, Marked looks in the
// wrong place and the checks that expect no mark pass without proving anything.
constexpr char kMarks[] = "SOFTWARE\\T";
// The address the run really fetches for Button_Net, which the menu writes with another host and
// path; the simulate test pins the same text. ServeLan uses it whole as the key, so tidying the
// double slash would leave the archive unserved.
constexpr char kLanUrl[] = "https://www.quentarbix.com/wftp//driver/LAN/lan.zip";

// Puts Enabled=1 ahead of the item's own keys, so a caller gives just what sets the item apart.
// The texts are joined as they are: keys must bring their own line ends.
std::string Section(const std::string& head, const std::string& keys) {
  return testing::SectionText(head, "Enabled=1\r\n" + keys);
}

// Every kind of item an install meets: quiet and not, marked and not, a
// document, a picture, a greyed-out button, a download.
std::string InstallMenu() {
  // The order of the sections matters: "/install all" reports the items in this order, and the
  // expected outputs below are written to match.
  return Section("Dialog_1", "Caption=Test menu\r\nRegAndOr=AND\r\n") +
         Section(
             "Button_Lan",
             "Caption=LAN\r\nActionType=EXE\r\nActionFile=lan\\setup.exe\r\n"
             "QuietArgs=/s /v\"/qn\"\r\nState1_RegKey=SOFTWARE\\T\r\nState1_RegSubkey=Lan\r\n") +
         Section("Button_Raid",
                 "Caption=RAID\r\nActionType=MSI\r\nActionFile=raid.msi\r\n"
                 "State1_RegKey=SOFTWARE\\T\r\nState1_RegSubkey=Raid\r\n") +
         Section("Button_Tool", "Caption=Tool\r\nActionType=EXE\r\nActionFile=tool.exe\r\n") +
         Section("Picture_Guide", "ToolTip=Guide\r\nActionType=DOC\r\nActionFile=guide.pdf\r\n") +
         Section("Picture_Agent",
                 "ToolTip=Agent\r\nActionType=EXE\r\nActionFile=agent.exe\r\n"
                 "QuietArgs=-silent\r\n") +
         "[Button_Off]\r\nVisible=1\r\nEnabled=1\r\nSupportOS=NOSUCH\r\nCaption=Off\r\nActionType="
         "EXE\r\n"
         "ActionFile=off.exe\r\nQuietArgs=/q\r\n" +
         Section("Button_Net",
                 "Caption=Net\r\nActionType=EXE\r\nActionFile=ftp.quentarbix.com/driver/LAN/"
                 "lan.zip\r\nActionZipExecuName=Setup.exe\r\nQuietArgs=/quiet\r\n"
                 "State1_RegKey=SOFTWARE\\T\r\nState1_RegSubkey=Net\r\n");
}

// One faked machine with the CD in drive D:. The exit hook set in the constructor keeps a pointer
// to this object, so an Install must stay where it was built and not be copied or moved.
struct Install {
  Install() {
    // The download test unpacks below this folder: lan.zip ends up as C:\TEMP\lan\Setup.exe.
    fake.files.AddFolder("C:\\TEMP");
    fake.files.AddFolder("D:\\");
    // The board model the run finds on this machine; kMaster below lists the same one in
    // SupportMBModel.
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "MBModel",
                            "K4TR2");
    // A test that needs another menu adds the file again under the same path before it calls Run.
    fake.files.AddFile("D:\\autorun.ini", InstallMenu());
    // The files the menu's local actions name. Button_Net's Setup.exe is not among them, since it
    // has to come out of the downloaded archive.
    for (const char* file : {"D:\\lan\\setup.exe", "D:\\raid.msi", "D:\\tool.exe", "D:\\agent.exe",
                             "D:\\guide.pdf", "D:\\off.exe"}) {
      fake.files.AddFile(file, "MZ");
    }
    // Decides the exit code of a started process when it ends, so a test can fill exit_codes after
    // construction. With {"setup.exe", 3010}, the line "D:\lan\setup.exe /s ..." contains the key
    // and ends with 3010. The match is case-sensitive, so that entry does not touch Button_Net's
    // "Setup.exe". If several keys fit, the first in the map's sorted order wins.
    fake.system.on_exit = [this](const std::string& line) {
      for (const auto& [part, code] : exit_codes) {
        if (line.find(part) != std::string::npos) return code;
      }
      // A process no test spoke of succeeds. The suffix keeps the lambda's two returns of one
      // type; a plain 0 would be an int and not compile beside the uint32_t above.
      return 0u;
    };
  }
  // Gives the line to the fake system as well as to the switch parser, so both views of the
  // command line agree. Clearing the output lets a second Run in one test be compared on its own.
  int Run(const std::string& line) {
    fake.system.command_line = line;
    out.clear();
    // The output function appends, so the run may write its text in several pieces and the tests
    // still compare the whole.
    return RunInstall(
        ReadCommandSwitches(line), fake.bundle, fake.actions.bundle, Same,
        [this](const std::string& text) { out += text; }, &installed);
  }
  // Hands texts back unchanged, so expected outputs can be written literally. It is static so that
  // the listing test below can pass it without going through an object.
  static std::string Same(const std::string& text) { return text; }
  // Command lines in the order they were started, summed over the Runs of this object.
  std::vector<std::string> Started() const {
    std::vector<std::string> lines;
    for (const auto& start : fake.system.started) lines.push_back(start.command_line);
    return lines;
  }
  // Asks whether the value exists, not what it holds.
  bool Marked(const char* name) const {
    return fake.registry.HasValue(platform::kHkeyLocalMachine, kMarks, name);
  }
  // Makes the download succeed with status 200 and a zip of one entry. The entry's name has to fit
  // ActionZipExecuName in the menu. Without this call a fetch fails, which
  // FailedDownloadFailsTheItemWithTheReason relies on.
  void ServeLan() {
    fake.actions.downloads.served[kLanUrl] =
        testing::Answer(testing::TestArchive().Add("Setup.exe", "MZ").Build(), 200);
  }

  testing::FakePlatform fake;
  // What Windows reports as devices and installed programs. Only the last test fills it; the
  // others pass it on as constructed.
  headless::InstalledSoftware installed;
  std::map<std::string, uint32_t> exit_codes;  // a part of the command line -> its exit code
  std::string out;
};

// The ids are typed in other cases than the menu's, yet they match, and the output tells them in
// the menu's spelling.
TEST(InstallRunTest, NamedItemsRunTheirQuietFormsAndAreWaitedFor) {
  Install run;
  EXPECT_EQ(run.Run("/install button_lan,BUTTON_RAID,Picture_Agent /quiet"), kExitSuccess);
  // Button_Raid has no QuietArgs in the menu: for an MSI the run itself builds the msiexec line
  // with /qn /norestart. The two EXE items get their QuietArgs appended unchanged.
  EXPECT_EQ(run.Started(), (std::vector<std::string>{
                               "D:\\lan\\setup.exe /s /v\"/qn\"",
                               "msiexec.exe /i \"D:\\raid.msi\" /qn /norestart",
                               "D:\\agent.exe -silent",
                           }));
  // One row per item, split by tabs: id, outcome, exit code, command line. The code can be told
  // because the run waits for the process to end.
  EXPECT_EQ(run.out,
            "Button_Lan\tsuccess\t0\tD:\\lan\\setup.exe /s /v\"/qn\"\r\n"
            "Button_Raid\tsuccess\t0\tmsiexec.exe /i \"D:\\raid.msi\" /qn /norestart\r\n"
            "Picture_Agent\tsuccess\t0\tD:\\agent.exe -silent\r\n");
  EXPECT_TRUE(run.Marked("Lan"));
  EXPECT_TRUE(run.Marked("Raid"));
  EXPECT_TRUE(run.fake.message_boxes.shown.empty());
}

// Exit codes for the two items' processes, the code the whole run should end with, and whether the
// first item should have got its mark.
struct CodesCase {
  uint32_t lan, raid;
  int combined;
  bool lan_marked;
};

class InstallExitCodeTest : public ::testing::TestWithParam<CodesCase> {};

// The combined code is the gravest outcome: a failure beats a restart already started, that beats
// a restart needed, and that beats plain success. For 3010 and 1641 the run therefore ends with
// kExitRestartStarted.
TEST_P(InstallExitCodeTest, CombinesTheItemsCodesAndMarksOnlySuccesses) {
  const CodesCase& c = GetParam();
  Install run;
  run.exit_codes = {{"setup.exe", c.lan}, {"raid.msi", c.raid}};
  EXPECT_EQ(run.Run("/install Button_Lan,Button_Raid /quiet"), c.combined) << run.out;
  EXPECT_EQ(run.Marked("Lan"), c.lan_marked);
  EXPECT_EQ(run.Started().size(), 2u) << "a failure does not stop the items after it";
}

// A code of 3010 still counts as success, so Lan gets its mark; 1603 and 2 leave it unmarked. In
// the pair 0 and 5 the run fails through Raid, but Lan keeps the mark it earned. Whatever the
// failing code was, 1603, 5 or 2, the run returns the one constant kExitFailed.
INSTANTIATE_TEST_SUITE_P(Codes, InstallExitCodeTest,
                         ::testing::Values(CodesCase{0, 0, kExitSuccess, true},
                                           CodesCase{3010, 0, kExitRestartNeeded, true},
                                           CodesCase{0, 1641, kExitRestartStarted, true},
                                           CodesCase{3010, 1641, kExitRestartStarted, true},
                                           CodesCase{1603, 3010, kExitFailed, false},
                                           CodesCase{0, 5, kExitFailed, true},
                                           CodesCase{2, 0, kExitFailed, false}));

// The process's own code appears twice in the row, in the outcome's words and in the code column,
// so a reader of either gets it.
TEST(InstallRunTest, FailedExitCodeIsTold) {
  Install run;
  run.exit_codes = {{"setup.exe", 1603}};
  EXPECT_EQ(run.Run("/install Button_Lan /quiet"), kExitFailed);
  EXPECT_EQ(run.out,
            "Button_Lan\tfailed: exit code 1603\t1603\tD:\\lan\\setup.exe /s /v\"/qn\"\r\n");
}

// A command line that has to be turned down and the words that must explain it.
struct RefusedCase {
  const char* line;
  const char* told;  // a part of the output
};

class InstallRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// The whole list is checked before the first start. Several cases put a good Button_Lan in front
// of the bad id, so a run that checked item by item would start it and fail here.
TEST_P(InstallRefusedTest, RefusesBeforeAnythingRuns) {
  Install run;
  EXPECT_EQ(run.Run(GetParam().line), kExitBadSwitches);
  EXPECT_NE(run.out.find(GetParam().told), std::string::npos) << run.out;
  EXPECT_TRUE(run.Started().empty());
  EXPECT_FALSE(run.Marked("Lan"));
}

// Unknown ids are gathered into one message, as "Button_Hidden, x" shows. Button_Tool is refused
// because of /quiet; without that switch it runs, as a later test proves. A greyed-out item is
// refused even without /quiet. With /json the same words come as the value of "error".
INSTANTIATE_TEST_SUITE_P(
    Refused, InstallRefusedTest,
    ::testing::Values(
        RefusedCase{"/install Button_Lan,Button_Nope", "unknown item ids: Button_Nope"},
        RefusedCase{"/install Button_Lan,Button_Hidden,x", "unknown item ids: Button_Hidden, x"},
        RefusedCase{"/install Button_Lan,Button_Tool /quiet",
                    "no quiet form (QuietArgs) for /quiet: Button_Tool"},
        RefusedCase{"/install Button_Off", "greyed out on this machine: Button_Off"},
        RefusedCase{"/install Button_Nope /json",
                    "{\"error\": \"unknown item ids: Button_Nope\"}"}));

// Items that "all" picks up but cannot run are skipped with a reason and do not spoil the exit
// code, whereas naming Button_Tool with /quiet refuses the whole run. A skipped row has "-" for
// the exit code and nothing after the last tab.
TEST(InstallRunTest, AllSkipsWhatCannotRunQuietlyAndTellsWhy) {
  Install run;
  // Needed for the success below: "all" includes Button_Net, and an unserved download would fail
  // the run.
  run.ServeLan();
  EXPECT_EQ(run.Run("/install all /quiet"), kExitSuccess) << run.out;
  EXPECT_EQ(run.out,
            "Button_Lan\tsuccess\t0\tD:\\lan\\setup.exe /s /v\"/qn\"\r\n"
            "Button_Raid\tsuccess\t0\tmsiexec.exe /i \"D:\\raid.msi\" /qn /norestart\r\n"
            "Button_Tool\tskipped: no quiet form\t-\t\r\n"
            "Picture_Guide\tskipped: document\t-\t\r\n"
            "Picture_Agent\tsuccess\t0\tD:\\agent.exe -silent\r\n"
            "Button_Off\tskipped: greyed out\t-\t\r\n"
            "Button_Net\tsuccess\t0\tC:\\TEMP\\lan\\Setup.exe /quiet\r\n");
}

// The check of the digest happens per item: Lan is not started or marked, while Raid after it
// still runs. The refusal alone makes the run end with kExitFailed.
TEST(InstallRunTest, AFileThatFailsItsPinIsRefusedAndFailsTheRun) {
  Install run;
  std::string menu = run.fake.files.Content("D:\\autorun.ini");
  // This text occurs once in the menu, in Button_Lan. If the menu changes so that it is no longer
  // found, replace throws out_of_range rather than testing the wrong item.
  const std::string lan = "QuietArgs=/s /v\"/qn\"\r\n";
  // Has the length of a SHA-256 in hex, 64 digits, but is not the digest of the file's content
  // "MZ".
  menu.replace(menu.find(lan), lan.size(), lan + "ActionSha256=" + std::string(64, 'a') + "\r\n");
  run.fake.files.AddFile("D:\\autorun.ini", menu);
  EXPECT_EQ(run.Run("/install Button_Lan,Button_Raid /quiet"), kExitFailed);
  EXPECT_EQ(run.Started(),
            std::vector<std::string>{"msiexec.exe /i \"D:\\raid.msi\" /qn /norestart"});
  // Compares the first row up to its line end; the row ends in a tab because no command line was
  // started.
  EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")), "Button_Lan\trefused: digest\t-\t");
  EXPECT_FALSE(run.Marked("Lan"));
}

// Exit code 3010 reaching the result is the proof of the waiting: a run that just launched the
// tool could not know it.
TEST(InstallRunTest, WithoutQuietAnItemWithoutQuietFormRunsAsAClickButIsWaitedFor) {
  Install run;
  run.exit_codes = {{"tool.exe", 3010}};
  EXPECT_EQ(run.Run("/install Button_Tool"), kExitRestartNeeded);
  EXPECT_EQ(run.Started(), std::vector<std::string>{"D:\\tool.exe"});
}

// Unlike "all", "recommended" leaves the items it does not choose out of the output instead of
// telling them as skipped.
TEST(InstallRunTest, RecommendedTakesEnabledQuietItemsNotInstalled) {
  Install run;
  run.ServeLan();
  // Sets the mark Raid's State1 keys look for, before the run reads it.
  run.fake.registry.SetString(platform::kHkeyLocalMachine, kMarks, "Raid", "1");
  EXPECT_EQ(run.Run("/install recommended /quiet"), kExitSuccess);
  // Raid is installed, Tool has no quiet form, the guide is a document, Off
  // is greyed out; the agent has no mark and counts as not installed.
  EXPECT_EQ(run.out,
            "Button_Lan\tsuccess\t0\tD:\\lan\\setup.exe /s /v\"/qn\"\r\n"
            "Picture_Agent\tsuccess\t0\tD:\\agent.exe -silent\r\n"
            "Button_Net\tsuccess\t0\tC:\\TEMP\\lan\\Setup.exe /quiet\r\n");
}

// The mark is set although the program came from an archive, under the same rule as for files on
// the CD.
TEST(InstallRunTest, QuietDownloadAsksNothingAndShowsNoWindow) {
  Install run;
  run.ServeLan();
  EXPECT_EQ(run.Run("/install Button_Net /quiet"), kExitSuccess) << run.out;
  EXPECT_TRUE(run.fake.message_boxes.shown.empty());
  EXPECT_EQ(run.Started(), std::vector<std::string>{"C:\\TEMP\\lan\\Setup.exe /quiet"});
  EXPECT_TRUE(run.Marked("Net"));
}

// The failed fetch is the first item's, so the success row for Button_Lan shows that the run goes
// on after it. The reason's wording is pinned just up to "failed to fetch".
TEST(InstallRunTest, FailedDownloadFailsTheItemWithTheReason) {
  Install run;  // nothing served
  EXPECT_EQ(run.Run("/install Button_Net,Button_Lan /quiet"), kExitFailed);
  EXPECT_NE(run.out.find("Button_Net\tfailed: failed to fetch"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Button_Lan\tsuccess"), std::string::npos);
  EXPECT_FALSE(run.Marked("Net"));
}

// The archive is served although nothing should ask for it: a fetch made by mistake would then
// succeed and show up in the fetched list.
TEST(InstallRunTest, SimulateTellsEachStepAndRunsNothing) {
  Install run;
  run.ServeLan();
  EXPECT_EQ(run.Run("/install Button_Net,Button_Raid /simulate /quiet"), kExitSuccess);
  EXPECT_TRUE(run.Started().empty());
  EXPECT_FALSE(run.Marked("Net"));
  EXPECT_FALSE(run.Marked("Raid"));
  EXPECT_TRUE(run.fake.actions.downloads.fetched.empty());
  // Rows follow the order of the command line here, Net before Raid, though the menu has them the
  // other way round. The steps before the start are indented below their item, and "-" stands
  // where no process has ended.
  EXPECT_EQ(run.out,
            "Button_Net\tsimulated\t-\tC:\\TEMP\\lan\\Setup.exe /quiet\r\n"
            "  fetch https://www.quentarbix.com/wftp//driver/LAN/lan.zip\r\n"
            "  unpack C:\\TEMP\\lan.zip\r\n"
            "Button_Raid\tsimulated\t-\tmsiexec.exe /i \"D:\\raid.msi\" /qn /norestart\r\n");
}

// A document named together with /quiet is skipped and not refused, and it does not change the
// result: the 3010 of Button_Lan decides.
TEST(InstallRunTest, JsonHasTheListingAndTheResults) {
  Install run;
  run.exit_codes = {{"setup.exe", 3010}};
  EXPECT_EQ(run.Run("/install Button_Lan,Picture_Guide /quiet /json"), kExitRestartNeeded);
  EXPECT_NE(run.out.find("\"items\": [{\"id\": \"Button_Lan\""), std::string::npos) << run.out;
  // A skipped item has null as its exit code, so a script can tell it from a real 0. The closing
  // brackets and line end in the expected text pin "results" as the last member.
  EXPECT_NE(run.out.find("\"results\": [{\"id\": \"Button_Lan\", \"commandLine\": "
                         "\"D:\\\\lan\\\\setup.exe /s /v\\\"/qn\\\"\", \"exitCode\": 3010, "
                         "\"outcome\": \"success, restart needed\"}, {\"id\": \"Picture_Guide\", "
                         "\"commandLine\": \"\", \"exitCode\": null, \"outcome\": \"skipped: "
                         "document\"}]}\r\n"),
            std::string::npos)
      << run.out;
}

// A master file with one chipset, whose model is the one Install writes to the registry and whose
// RUN leads to the same autorun.ini.
constexpr char kMaster[] =
    "[Quentarbix motherboards Setup CD autorun utility ini file]\r\n"
    "[Chipset_1]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TR2\r\nRUN=autorun.ini\r\n";

// With /quiet nobody can be asked, so the run stops with kExitCancelled and tells which switch
// gives the consent.
TEST(InstallRunTest, QuietNeedsAcceptEulaWhenTheCdHasALicence) {
  Install run;
  run.fake.files.AddFile("D:\\autorun_64.ini", kMaster);
  run.fake.files.AddFile("D:\\licence.txt", "terms\r\n");
  EXPECT_EQ(run.Run("/install Button_Lan /quiet"), kExitCancelled);
  EXPECT_TRUE(run.Started().empty());
  EXPECT_NE(run.out.find("add /accepteula"), std::string::npos) << run.out;
  EXPECT_TRUE(run.fake.message_boxes.shown.empty());

  // The second run uses the same machine. Since Started sums up both runs, the single command line
  // below also confirms that the first one started nothing.
  EXPECT_EQ(run.Run("/install Button_Lan /quiet /accepteula"), kExitSuccess) << run.out;
  EXPECT_EQ(run.Started(), std::vector<std::string>{"D:\\lan\\setup.exe /s /v\"/qn\""});
}

TEST(InstallRunTest, AnotherCopyRunningEndsWith1618AndNoBox) {
  Install run;
  // As if another copy held the event: its name exists before the run starts.
  run.fake.system.events().names.insert("QUENTARBIX Setup CD Utility");
  EXPECT_EQ(run.Run("/install Button_Lan /quiet"), kExitAlreadyRunning);
  EXPECT_TRUE(run.Started().empty());
  EXPECT_TRUE(run.fake.message_boxes.shown.empty());
}

// The log is checked for three things in turn: the start with its exit code and the missing mark,
// the item's outcome, and the code the run ended with.
TEST(InstallRunTest, ResultsAreLoggedAndTheEventIsReleased) {
  Install run;
  run.fake.files.AddFolder("C:\\logs");
  run.exit_codes = {{"raid.msi", 1603}};
  EXPECT_EQ(run.Run("/install Button_Raid /quiet /log C:\\logs\\i.log"), kExitFailed);
  const std::string log = run.fake.files.Content("C:\\logs\\i.log");
  EXPECT_NE(log.find("cmdButton_Click( 2):run msiexec.exe /i \"D:\\raid.msi\" /qn /norestart -> "
                     "started, exit code 1603, no mark"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Install Button_Raid: failed: exit code 1603: msiexec.exe"),
            std::string::npos);
  EXPECT_NE(log.find("Install ended: exit code 1603"), std::string::npos);
  // The failure above must not skip the release, or the next copy would end with
  // kExitAlreadyRunning.
  EXPECT_TRUE(run.fake.system.events().names.empty()) << "a later copy may run";
}

// Items whose state Windows tells: a driver package for a device the
// machine has with an older driver, one for a device it lacks, and a
// program of the Uninstall keys already at the CD's version.
std::string DetectedMenu() {
  // The DetectInf paths are relative, like the action files: nic\nic.inf is read from
  // D:\nic\nic.inf.
  return Section("Dialog_1", "Caption=Test menu\r\nRegAndOr=AND\r\n") +
         Section("Button_Nic",
                 "Caption=NIC\r\nActionType=EXE\r\nActionFile=nic\\setup.exe\r\n"
                 "QuietArgs=/s\r\nDetectInf=nic\\nic.inf\r\n") +
         Section("Button_Gpu",
                 "Caption=GPU\r\nActionType=EXE\r\nActionFile=gpu\\setup.exe\r\n"
                 "QuietArgs=/s\r\nDetectInf=gpu\\gpu.inf\r\n") +
         Section("Button_Agent",
                 "Caption=Agent\r\nActionType=EXE\r\nActionFile=agent.exe\r\n"
                 "QuietArgs=/s\r\nDetectUninstall=Quentarbix Agent\r\nDetectVersion=2.0\r\n"
                 // the menu's own mark says "not installed"; Windows knows better
                 "State1_RegKey=SOFTWARE\\T\r\nState1_RegSubkey=Agent\r\n");
}

std::string Inf(const std::string& id) {
  return "[Version]\r\nDriverVer=01/02/2024,5.0.0.0\r\n[Manufacturer]\r\nQ=M,NTamd64\r\n"
         "[M.NTamd64]\r\nD=I," +
         id + "\r\n";
}

// The same faked machine is first listed and then installed from, so the states told and the
// choice "recommended" makes must agree.
TEST(InstallRunTest, ListAndRecommendedTakeTheStatesWindowsTells) {
  Install run;
  run.fake.files.AddFile("D:\\autorun.ini", DetectedMenu());
  run.fake.files.AddFile("D:\\nic\\nic.inf", Inf("PCI\\VEN_8086&DEV_1533"));
  // No device with this id is added below, which gives the state "no device".
  run.fake.files.AddFile("D:\\gpu\\gpu.inf", Inf("PCI\\VEN_10DE&DEV_1234"));
  for (const char* file : {"D:\\nic\\setup.exe", "D:\\gpu\\setup.exe"}) {
    run.fake.files.AddFile(file, "MZ");
  }
  platform::PresentDevice nic;
  // The INF's id equals the second, more general id of the device, so the match has to look beyond
  // the first.
  nic.ids = {"PCI\\VEN_8086&DEV_1533&SUBSYS_00008086", "PCI\\VEN_8086&DEV_1533"};
  nic.has_driver = true;
  nic.driver_version = "4.1.0.0";
  run.installed.devices->push_back(nic);
  run.installed.uninstall->push_back({"Quentarbix Agent", "2.0.0.0"});
  run.fake.files.AddFolder("C:\\logs");

  // Called directly, not through Run, with the same lists of devices and programs. The output is
  // still empty here as nothing has run before.
  EXPECT_EQ(RunListing(ReadCommandSwitches("/list /log C:\\logs\\l.log"), run.fake.bundle,
                       Install::Same, &run.out, &run.installed),
            kExitSuccess);
  EXPECT_EQ(run.out,
            "Button_Nic\tolder\tNIC\tEXE\tD:\\nic\\setup.exe\tquiet\r\n"
            "Button_Gpu\tno device\tGPU\tEXE\tD:\\gpu\\setup.exe\tquiet\r\n"
            "Button_Agent\tinstalled\tAgent\tEXE\tD:\\agent.exe\tquiet\r\n");
  EXPECT_NE(run.fake.files.Content("C:\\logs\\l.log")
                .find("Detect Button_Nic (inf D:\\nic\\nic.inf): ids PCI\\VEN_8086&DEV_1533; "
                      "installed 4.1.0.0, CD 5.0.0.0 -> older"),
            std::string::npos);

  EXPECT_EQ(run.Run("/install recommended /quiet"), kExitSuccess);
  // An older driver is worth installing; a missing device and a program already at the CD's
  // version are not, so one line is left.
  EXPECT_EQ(run.Started(), std::vector<std::string>{"D:\\nic\\setup.exe /s"});
}

}  // namespace
}  // namespace cdmenu
