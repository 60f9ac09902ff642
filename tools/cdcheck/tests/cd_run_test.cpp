/*
 * Runs whole menu start-ups against small CDs built for the purpose and compares the returned
 * CdRun with what the window would show and what a click would start. A test fills a TestCd, picks
 * an OS code, a board model and sometimes a Registry, and calls RunCd through RunOn; Logged and
 * Find then pick records and elements out of the result. The CD has to be filled before the run,
 * because the result describes the folder as it stood then. Most tests start from the menu of
 * AddMenuCd, and some write their own MENU.INI over it. The Endings cases cover start-ups that
 * stop before any element is shown.
 */
#include "cd_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "msi_fixture.h"
#include "show_text.h"
#include "test_cd.h"

namespace cdcheck {
namespace {

using testing::kMasterHeader;
using testing::TestCd;
using testing::TinyPng;

// Compares whole records, so "OS=WIN2K" is not satisfied by a logged "OS=WIN2K8".
bool Logged(const CdRun& run, const std::string& record) {
  return std::find(run.log.begin(), run.log.end(), record) != run.log.end();
}

// The pointer leads into run.elements, so the run must be kept in a variable that outlives it; a
// temporary CdRun would leave it dangling. Elements that were read but not shown are found too,
// which is how a hidden button can be checked. With no match the result is nullptr, so a test
// asserts on it before the first use where a missing element is a likely failure.
const Element* Find(const CdRun& run, const std::string& control, int index) {
  for (const Element& element : run.elements) {
    if (element.control == control && element.index == index) return &element;
  }
  return nullptr;
}

// Without a registry argument the run sees an empty one, so no installed mark, device or product
// can be found on that machine.
CdRun RunOn(const TestCd& cd, const std::string& os, const std::string& model,
            const Registry& registry = Registry()) {
  RunOptions options;
  options.os_code = os;
  options.model = model;
  return RunCd(cd.folder(), options, registry);
}

// Guards against codes that contain one another, such as WIN2K and WIN2K8: each must be logged
// under its own name. The ending is not checked, since the demo CD need not have a menu for each
// system.
TEST(CdRun, EveryKnownOsCodeIsIdentifiedAsItself) {
  for (const std::string& code : KnownOsCodes()) {
    RunOptions options;
    options.os_code = code;
    options.model = "K4TM6";
    CdRun run = RunCd(CDCHECK_DEMO_CD, options, Registry());
    EXPECT_TRUE(Logged(run, "OS=" + code)) << code;
  }
}

// One chipset for K4 boards on Windows 7 and 10 whose menu is named in
// another letter case than the file on the CD.
void AddMenuCd(TestCd& cd) {
  // RUN says Menu.ini while the file is added as MENU.INI, so any test using this CD also depends
  // on the lookup ignoring letter case.
  cd.Add("autorun_64.ini", std::string(kMasterHeader) +
                               "[Chipset_1]\nChipset=K4 chipset\nSupportOS=WIN7,WIN10\n"
                               "SupportMBModel=K4A,K4B\nRUN=Menu.ini\n");
  cd.Add("licence.txt", "Terms\n");
  // The three buttons differ in whom they are for: button 1 fits both systems and both boards,
  // button 2 only Windows 10, button 3 only board K4B. WIN7 with K4A therefore greys button 2 and
  // hides button 3, while WIN10 with K4B shows all three enabled. Sizes are in twips, 15 to the
  // pixel.
  cd.Add("MENU.INI",
         "[Dialog_1]\nCaption=Menu\nSupportOS=WIN7,WIN10\nSupportMBModel=K4A,K4B\n"
         "Width=6000\nHeight=4500\n"
         "[Button_1]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nLeft=1500\nTop=300\n"
         "Width=615\nHeight=615\nActionType=EXE\nActionFile=drivers\\{ZIP}/lan.zip\n"
         "ActionZipExecuName=bin\\install.exe\nQuietArgs=/s /v\"/qn\"\n"
         "Pic_Enabled=res\\Btn.png\n"
         "Pic_MouseOver=res\\btn_hover.png\nPic_Disabled=res\\btn_off.png\n"
         "Pic_State1Enabled=res\\btn_done.png\nPic_State1MouseOver=res\\btn_done_hover.png\n"
         "State1_RegKey=SOFTWARE\\QUENTARBIX\\Installed\nState1_RegSubkey=Lan\n"
         "[Button_2]\nSupportOS=WIN10\nVisible=1\nEnabled=1\nLeft=1500\nTop=1200\n"
         "Width=615\nHeight=615\nActionType=DOC\n"
         "ActionFile=" CDMENU_FTP_HOST
         "/docs/guide.pdf\nPic_Enabled=res\\btn.png\n"
         "Pic_Disabled=res\\btn_off.png\n"
         "[Button_3]\nSupportOS=WIN7,WIN10\nSupportMBModel=K4B\nVisible=1\nEnabled=1\n"
         "Left=1500\nTop=2100\nWidth=615\nHeight=615\nActionType=MSI\nActionFile=tools\\agent.msi\n"
         "[Label_1]\nSupportOS=WIN7,WIN10\nCaption=Network\nVisible=1\nEnabled=1\nLeft=2250\n"
         "Top=300\nWidth=1500\nHeight=255\n");
  // At 37x35 the pictures are smaller than the 41x41 pixel buttons, so a test can tell the size of
  // the picture from the size of its element.
  for (const char* name : {"res/btn.png", "res/btn_hover.png", "res/btn_off.png",
                           "res/btn_done.png", "res/btn_done_hover.png"}) {
    cd.AddBytes(name, TinyPng(37, 35));
  }
  // Two bytes are no archive that could be unpacked; the tests only look at the paths and command
  // lines worked out from its name.
  cd.AddBytes("drivers/lan.zip", "PK");
}

TEST(CdRun, ShowsTheMenuOfTheBoardWithPlacesPicturesAndClicks) {
  TestCd cd;
  AddMenuCd(cd);
  // The model is given in lower case although the lists say K4A, so the board comparison must
  // ignore case as well.
  CdRun run = RunOn(cd, "WIN7", "k4a");
  ASSERT_EQ(run.ending, Ending::kMenu) << run.ending_detail;
  EXPECT_EQ(run.chipset, 1);
  EXPECT_EQ(run.chipset_section, "Chipset_1");
  EXPECT_EQ(run.menu_file, "Menu.ini");
  EXPECT_EQ(run.dialog, 1);
  // 6000 twips / 15 = 400 pixels, and 4500 / 15 = 300.
  EXPECT_EQ(run.window_width, 400);
  EXPECT_EQ(run.window_height, 300);
  EXPECT_EQ(run.modal_forms, std::vector<std::string>{"frmLicence"});

  const Element* lan = Find(run, "cmdButton", 1);
  ASSERT_NE(lan, nullptr);
  EXPECT_EQ(lan->section, "Button_1");
  EXPECT_TRUE(lan->shown);
  EXPECT_TRUE(lan->enabled);
  // Left=1500 gives 1500 / 15 = 100, Top=300 gives 20 and Width=615 gives 41.
  EXPECT_EQ(lan->left, 100);
  EXPECT_EQ(lan->top, 20);
  EXPECT_EQ(lan->width, 41);
  // The path keeps the spelling of the menu file, not that of the file on the CD.
  EXPECT_EQ(lan->picture, "D:\\res\\Btn.png");  // found as res/btn.png
  EXPECT_EQ(lan->picture_width, 37);
  EXPECT_EQ(lan->picture_hover, "D:\\res\\btn_hover.png");
  // The {ZIP} marker drops out of the path and the forward slash after it becomes part of a normal
  // Windows path. The unpack folder takes the archive's name without its extension, under %TEMP%.
  EXPECT_EQ(lan->click.archive, "D:\\drivers\\lan.zip");
  EXPECT_EQ(lan->click.unpack_folder, "%TEMP%\\lan");
  EXPECT_EQ(lan->click.command_line, "%TEMP%\\lan\\bin\\install.exe");
  // ActionZipExecuName has no arguments of its own here, so QuietArgs is simply appended, with its
  // inner quotes untouched.
  EXPECT_EQ(lan->click.quiet_command_line, "%TEMP%\\lan\\bin\\install.exe /s /v\"/qn\"");
  EXPECT_TRUE(lan->click.download_url.empty());

  // Button 2 is for Windows 10: greyed, with its disabled picture.
  const Element* guide = Find(run, "cmdButton", 2);
  // Enabled=1 in the menu file does not help button 2: its SupportOS lacks WIN7, and that alone
  // greys it. Its click is still worked out in full.
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->shown);
  EXPECT_FALSE(guide->enabled);
  EXPECT_EQ(guide->picture, "D:\\res\\btn_off.png");
  // The server's host is exchanged for the web host plus "/wftp/", and the rest of ActionFile
  // follows with its own leading slash, hence the double slash before docs.
  EXPECT_EQ(guide->click.download_url, "https://" CDMENU_WEB_HOST "/wftp//docs/guide.pdf");
  EXPECT_EQ(guide->click.document, "%TEMP%\\guide.pdf");
  EXPECT_EQ(guide->click.DescribeQuiet(), "none");  // documents are not installed

  // Button 3 is for the other board: read, never shown.
  const Element* agent = Find(run, "cmdButton", 3);
  ASSERT_NE(agent, nullptr);
  EXPECT_FALSE(agent->shown);
  // The normal msiexec line has two spaces after /i and the quiet one has a single space. Both are
  // compared exactly, so a change to the spacing of either fails here.
  EXPECT_EQ(agent->click.command_line, "msiexec.exe /i  \"D:\\tools\\agent.msi\"");
  EXPECT_EQ(agent->click.quiet_command_line,
            "msiexec.exe /i \"D:\\tools\\agent.msi\" /qn /norestart");
  // Shown() must agree with the shown flags of the elements, so the hidden button 3 may not slip
  // into it.
  EXPECT_EQ(run.Shown().size(), std::count_if(run.elements.begin(), run.elements.end(),
                                              [](const Element& e) { return e.shown; }));
}

// A file on the download server is fetched into the temporary folder and
// unpacked into a folder of its name there, for programs and packages alike;
// QuietArgs replaces the arguments of the program inside.
TEST(CdRun, RemoteArchivesAreFetchedAndUnpackedInTheTemporaryFolder) {
  struct Case {
    const char* type;
    const char* zip_execu_name;
    const char* command_line;
    const char* quiet;
  };
  // An empty ActionZipExecuName falls back to Setup.exe. In the second row the quiet line drops
  // the program's own -x and takes /S instead. In the MSI row QuietArgs has no effect: packages
  // get /qn /norestart.
  const Case cases[] = {
      {"EXE", "", "%TEMP%\\lan\\Setup.exe", "%TEMP%\\lan\\Setup.exe /S"},
      {"EXE", "bin\\install.exe -x", "%TEMP%\\lan\\bin\\install.exe -x",
       "%TEMP%\\lan\\bin\\install.exe /S"},
      {"MSI", "agent.msi", "msiexec.exe /i  \"%TEMP%\\lan\\agent.msi\"",
       "msiexec.exe /i \"%TEMP%\\lan\\agent.msi\" /qn /norestart"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since the rows run in one test and share their
    // assertions.
    SCOPED_TRACE(std::string(c.type) + " " + c.zip_execu_name);
    TestCd cd;
    cd.Add("autorun_64.ini", std::string(kMasterHeader) +
                                 "[Chipset_1]\nChipset=K4 chipset\nSupportOS=WIN7\n"
                                 "SupportMBModel=K4A\nRUN=menu.ini\n");
    cd.Add("licence.txt", "Terms\n");
    // ActionFile carries no {ZIP} marker here, yet the .zip from the server is still unpacked
    // before the program inside it is started.
    cd.Add("menu.ini", std::string("[Dialog_1]\nCaption=Menu\nSupportOS=WIN7\n"
                                   "SupportMBModel=K4A\n[Button_1]\nSupportOS=WIN7\nVisible=1\n"
                                   "ActionType=") +
                           c.type + "\nActionFile=" CDMENU_FTP_HOST "/drivers/lan.zip\n" +
                           "ActionZipExecuName=" + c.zip_execu_name + "\nQuietArgs=/S\n");
    CdRun run = RunOn(cd, "WIN7", "K4A");
    const Element* button = Find(run, "cmdButton", 1);
    ASSERT_NE(button, nullptr) << EndingName(run.ending) << " " << run.ending_detail;
    EXPECT_EQ(button->click.download_url, "https://" CDMENU_WEB_HOST "/wftp//drivers/lan.zip");
    EXPECT_EQ(button->click.archive, "%TEMP%\\lan.zip");
    EXPECT_EQ(button->click.unpack_folder, "%TEMP%\\lan");
    EXPECT_EQ(button->click.command_line, c.command_line);
    EXPECT_EQ(button->click.quiet_command_line, c.quiet);
    // Everything comes from the server, so the click may not claim to need a file of the CD.
    EXPECT_TRUE(button->click.cd_files.empty());
  }
}

// The registry holds the key and subkey that button 1 names in State1_RegKey and State1_RegSubkey,
// which switches both its normal and its hover picture to the State1 set. WIN10 with K4B also
// turns around what the first menu test saw: button 2 is enabled and button 3 shown.
TEST(CdRun, AnInstalledMarkInTheRegistryShowsTheStateOnePictures) {
  TestCd cd;
  AddMenuCd(cd);
  Registry registry;
  registry.SetString(cdmenu::platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX\\Installed", "Lan",
                     "1");
  CdRun run = RunOn(cd, "WIN10", "K4B", registry);
  ASSERT_EQ(run.ending, Ending::kMenu) << run.ending_detail;
  EXPECT_EQ(Find(run, "cmdButton", 1)->picture, "D:\\res\\btn_done.png");
  EXPECT_EQ(Find(run, "cmdButton", 1)->picture_hover, "D:\\res\\btn_done_hover.png");
  EXPECT_TRUE(Find(run, "cmdButton", 2)->enabled);
  EXPECT_TRUE(Find(run, "cmdButton", 3)->shown);
}

TEST(CdRun, ItemsWithADetectKeyTellTheirStateOnTheRegistrysMachine) {
  TestCd cd;
  AddMenuCd(cd);
  // Takes the place of the menu that AddMenuCd wrote; the master file and the licence stay in use.
  cd.Add("MENU.INI",
         "[Dialog_1]\nCaption=Menu\nSupportOS=WIN7,WIN10\nSupportMBModel=K4A,K4B\n"
         "[Button_1]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=EXE\n"
         "ActionFile=lan\\setup.exe\nDetectInf=lan\\lan.inf\n"
         "[Button_2]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=EXE\n"
         "ActionFile=agent.exe\nDetectUninstall=Quentarbix Agent\nDetectVersion=2.0\n"
         "[Button_3]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=EXE\n"
         "ActionFile=tool.exe\n");
  cd.Add("lan/lan.inf",
         "[Version]\nDriverVer=06/21/2024,12.19.1.37\n[Manufacturer]\nQ=M,NTx86,NTamd64\n"
         "[M.NTx86]\nD=I,PCI\\VEN_8086&DEV_1533\n[M.NTamd64]\nD=I,PCI\\VEN_8086&DEV_1533\n");
  Registry registry;
  const uint32_t hklm = cdmenu::platform::kHkeyLocalMachine;
  const std::string device =
      "SYSTEM\\CurrentControlSet\\Enum\\PCI\\VEN_8086&DEV_1533&SUBSYS_0001\\3&11583659&0&C8";
  // Type 7 is REG_MULTI_SZ: each string ends in a NUL and one more NUL ends the list. The NULs are
  // added as single characters because a literal with a NUL inside would be cut off there on its
  // way into std::string.
  registry.SetRaw(hklm, device, "HardwareID", 7,
                  std::string("PCI\\VEN_8086&DEV_1533&SUBSYS_0001") + '\0' +
                      "PCI\\VEN_8086&DEV_1533" + '\0' + '\0');
  // The Driver value names the class key that holds the installed version, so the device must be
  // matched by its hardware ID first and its driver looked up through this value second.
  registry.SetString(hklm, device, "Driver", "{4d36e972-e325-11ce-bfc1-08002be10318}\\0007");
  const std::string driver =
      "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}\\0007";
  registry.SetString(hklm, driver, "DriverVersion", "12.1.0.0");
  registry.SetString(hklm, driver, "DriverDate", "5-2-2020");
  // The entry lies under WOW6432Node, where 32-bit programs register on 64-bit Windows, so the
  // search by display name must look there too.
  registry.SetString(hklm,
                     "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Agent",
                     "DisplayName", "Quentarbix Agent");
  registry.SetString(hklm,
                     "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Agent",
                     "DisplayVersion", "2.0.0.0");
  CdRun run = RunOn(cd, "WIN10", "K4B", registry);
  ASSERT_EQ(run.ending, Ending::kMenu) << run.ending_detail;
  EXPECT_EQ(Find(run, "cmdButton", 1)->state, "older");
  EXPECT_EQ(Find(run, "cmdButton", 1)->state_tip, "Update: installed 12.1.0.0, CD 12.19.1.37");
  EXPECT_EQ(Find(run, "cmdButton", 2)->state, "installed");
  EXPECT_EQ(Find(run, "cmdButton", 3)->state, "") << "no Detect key: no state";
  // The same CD on an empty registry: a driver without its device reads "no device", whereas a
  // program without its uninstall entry reads "not installed".
  CdRun bare = RunOn(cd, "WIN10", "K4B");
  EXPECT_EQ(Find(bare, "cmdButton", 1)->state, "no device");
  EXPECT_EQ(Find(bare, "cmdButton", 2)->state, "not installed");
}

// A DetectMsi package is read for its product code and version, and the
// product is looked up on the .reg machine by that code.
TEST(CdRun, APackagesStateComesFromItsProductCodeOnTheRegistrysMachine) {
  TestCd cd;
  AddMenuCd(cd);
  // The package is built by an outside tool, so the test is skipped, not failed, on a machine that
  // lacks it.
  if (!fixture::BuildAgentMsi(cd.folder(), "pkgs/agent.msi", "2.1.0")) GTEST_SKIP() << "no wixl";
  cd.AddBytes("pkgs/broken.msi", "no package");
  cd.Add("MENU.INI",
         "[Dialog_1]\nCaption=Menu\nSupportOS=WIN7,WIN10\nSupportMBModel=K4A,K4B\n"
         "[Button_1]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=MSI\n"
         "ActionFile=pkgs\\agent.msi\nDetectMsi=pkgs\\agent.msi\n"
         "[Button_2]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=MSI\n"
         "ActionFile=pkgs\\broken.msi\nDetectMsi=pkgs\\broken.msi\n");
  // Windows Installer names a product's uninstall key after its product code, so the key alone
  // identifies the package and no display name is needed.
  const std::string product =
      std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
      fixture::kAgentProductCode;
  struct Case {
    const char* installed;  // DisplayVersion of the product's entry; nullptr: no entry
    const char* state;
    const char* tip;
  };
  const Case cases[] = {
      {nullptr, "not installed", "Not installed (CD 2.1.0)"},
      {"2.0.5", "older", "Update: installed 2.0.5, CD 2.1.0"},
      {"2.1.0", "installed", "Installed 2.1.0 (CD 2.1.0)"},
  };
  for (const Case& c : cases) {
    Registry registry;
    // For nullptr the key itself is not created, which stands for a machine that never had the
    // product; an empty DisplayVersion would be a different case.
    if (c.installed) {
      registry.SetString(cdmenu::platform::kHkeyLocalMachine, product, "DisplayVersion",
                         c.installed);
    }
    CdRun run = RunOn(cd, "WIN10", "K4B", registry);
    ASSERT_EQ(run.ending, Ending::kMenu) << run.ending_detail;
    EXPECT_EQ(Find(run, "cmdButton", 1)->state, c.state);
    EXPECT_EQ(Find(run, "cmdButton", 1)->state_tip, c.tip);
    // The unreadable package must not end the run or disturb button 1; its state is unknown
    // whatever the registry holds.
    EXPECT_EQ(Find(run, "cmdButton", 2)->state, "unknown") << "no package to read";
  }
}

// Show tells what a tick does and why a picture is dropped or needs GDI+.
TEST(CdRun, ACheckboxTellsItsTickAndPicturesTellWhyTheyDrop) {
  TestCd cd;
  AddMenuCd(cd);
  // The file must be on the CD for the logon command to name it by its full path.
  cd.AddBytes("Vantrel_64.exe", "MZ");
  std::string interlaced = TinyPng(37, 35);
  // The PNG signature takes 8 bytes and the length and type of the IHDR chunk another 8; the
  // interlace method is byte 12 of the chunk's data, so it lies at offset 28.
  interlaced[8 + 8 + 12] = 1;  // IHDR's interlace method, then its CRC again
  // A PNG chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset
  // 12. The old CRC would make the picture count as broken instead of as one that needs GDI+.
  uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(interlaced.data() + 12), 17);
  // The CRC follows at offsets 29 to 32 with its highest byte first: i = 0 shifts by 24, i = 3 by
  // 0.
  for (int i = 0; i < 4; ++i) interlaced[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  cd.AddBytes("res/btn_hover.png", interlaced);
  cd.Add("MENU.INI",
         "[Dialog_1]\nCaption=Menu\nSupportOS=WIN7,WIN10\nSupportMBModel=K4A,K4B\n"
         "Icon=res\\missing.ico\n"
         "[Button_1]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=EXE\n"
         "ActionFile=drivers\\{ZIP}/lan.zip\nPic_Enabled=res\\btn.png\n"
         "Pic_MouseOver=res\\btn_hover.png\nPic_Disabled=res\\none.png\n"
         "[Checkbox_1]\nSupportOS=WIN7,WIN10\nCaption=At logon\n"
         "State1_RegKey=SOFTWARE\\QUENTARBIX\\Options\nState1_RegSubkey=StartAtLogon\n"
         "Run_RegKey=SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\nRun_RegSubkey=Vantrel\n"
         "Run_RegValue=Vantrel_64.exe\n");
  CdRun run = RunOn(cd, "WIN7", "K4A");
  ASSERT_EQ(run.ending, Ending::kMenu) << run.ending_detail;
  // The dialog's icon belongs to no element, so its note is kept with the run; pictures of a
  // button are noted on that button.
  EXPECT_EQ(run.picture_notes, std::vector<std::string>{"D:\\res\\missing.ico: missing"});
  const Element* button = Find(run, "cmdButton", 1);
  // The whole list is compared, so the order counts: the disabled picture is noted before the
  // hover picture, although the menu file names them the other way round.
  EXPECT_EQ(button->picture_notes,
            (std::vector<std::string>{"D:\\res\\none.png: missing",
                                      "D:\\res\\btn_hover.png: needs GDI+ (interlacing)"}));
  const Element* box = Find(run, "chkLabel", 1);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tick_writes,
            std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\QUENTARBIX\\Options\\"
                                     "StartAtLogon = \"1\""});
  // The menu asks for a value under the Run key, but the tick is told as a scheduled task that
  // runs with highest rights. The task is named after the program file without .exe, not after
  // Run_RegSubkey, and the path gets inner quotes of its own so that it survives as one argument.
  EXPECT_EQ(box->tick_logon,
            "scheduled task: schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR "
            "\"\\\"D:\\Vantrel_64.exe\\\"\"");
  // What a tick would start is only described; the run itself must not have started it.
  for (const StartedProgram& started : run.started) {
    EXPECT_EQ(started.command_line.find("schtasks"), std::string::npos)
        << "the tick's start is not the run's";
  }
}

// The window's own checkbox label shows (as in the real window) on a menu
// without a checkbox; show says so rather than pass it for a checkbox's.
TEST(CdRun, ShowTellsTheCheckboxLabelOfAMenuWithoutCheckbox) {
  TestCd cd;
  AddMenuCd(cd);
  std::ostringstream text;
  // The menu of AddMenuCd has no Checkbox section, which is the case the note is for.
  PrintRun(text, RunOn(cd, "WIN10", "K4B"));
  EXPECT_NE(text.str().find("lblCheckbox at 392,360 size 169x17 (the window's own label, shown "
                            "although the menu has no checkbox)"),
            std::string::npos)
      << text.str();
}

// The same Registry object goes into both runs. Equal logs show that nothing carries over from the
// first to the second, and the missing key shows that the caller's registry is not written to.
TEST(CdRun, RunsDoNotShareWhatTheProgramWrites) {
  TestCd cd;
  AddMenuCd(cd);
  Registry registry;
  CdRun first = RunOn(cd, "WIN7", "K4A", registry);
  CdRun second = RunOn(cd, "WIN7", "K4A", registry);
  EXPECT_EQ(first.log, second.log);
  EXPECT_FALSE(registry.HasKey(cdmenu::platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX"));
}

struct EndingCase {
  const char* name;
  const char* master;  // after the header; nullptr: no master file
  const char* menu;    // menu.ini
  const char* os;
  const char* model;
  Ending ending;
  const char* detail_part;
};

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, AreToldWithTheirReason) {
  const EndingCase& c = GetParam();
  TestCd cd;
  // Without a master file the menu text goes into autorun.ini instead of menu.ini, so the start-up
  // has that file alone to go by.
  if (c.master) cd.Add("autorun_64.ini", std::string(kMasterHeader) + c.master);
  cd.Add("licence.txt", "Terms\n");
  cd.Add(c.master ? "menu.ini" : "autorun.ini", c.menu);
  CdRun run = RunOn(cd, c.os, c.model);
  EXPECT_EQ(run.ending, c.ending) << EndingName(run.ending) << ": " << run.ending_detail;
  // Only a part of the reason is compared, so the wording around it may change; the ending itself
  // must match exactly.
  EXPECT_NE(run.ending_detail.find(c.detail_part), std::string::npos) << run.ending_detail;
  EXPECT_TRUE(run.Shown().empty());
}

// Fits WIN7 with K4A and nothing else, so a case using it gets past the chipset step only with
// that pair.
constexpr char kChipset[] = "[Chipset_1]\nSupportOS=WIN7\nSupportMBModel=K4A\nRUN=menu.ini\n";

// The dialog cases differ in small ways. A dialog that names the board but another system ends
// with NonsupportOSMsg, using the dialog's own text if it has one; a dialog that names no board
// ends in Explorer instead. The missing menu file comes from RUN=other.ini, while the text is
// stored as menu.ini.
INSTANTIATE_TEST_SUITE_P(
    Cases, Endings,
    ::testing::Values(
        EndingCase{"no_chipset_fits_the_board", kChipset, "[Dialog_1]\nSupportOS=WIN7\n", "WIN7",
                   "Z9", Ending::kNotSupportedBoard, "No chipset fits OS WIN7 and board model Z9"},
        EndingCase{"no_dialog_fits", kChipset, "[Dialog_1]\nSupportOS=WIN10\nSupportMBModel=K4A\n",
                   "WIN7", "K4A", Ending::kNonsupportOSMsg, "NonsupportOSMsg"},
        EndingCase{
            "board_dialog_for_another_system", kChipset,
            "[Dialog_1]\nSupportOS=WIN10\nSupportMBModel=K4A\nNonsupportOSMsg=Use Windows 10\n",
            "WIN7", "K4A", Ending::kNonsupportOSMsg, "Use Windows 10"},
        EndingCase{"dialog_without_board_or_condition", kChipset, "[Dialog_1]\nSupportOS=WIN7\n",
                   "WIN7", "K4A", Ending::kExplorer, "No dialog fits OS WIN7"},
        EndingCase{"unknown_section_head", kChipset,
                   "[Dialog_1]\nSupportOS=WIN7\n[Buton_1]\nCaption=x\n", "WIN7", "K4A",
                   Ending::kSyntaxError, "Syntax error(s) in D:\\menu.ini"},
        EndingCase{"menu_file_missing",
                   "[Chipset_1]\nSupportOS=WIN7\nSupportMBModel=K4A\nRUN=other.ini\n", "", "WIN7",
                   "K4A", Ending::kCannotRead, "other.ini"},
        EndingCase{"no_master_file_and_no_probe", nullptr, "[Dialog_1]\nSupportOS=WIN7\n", "WIN7",
                   "", Ending::kNotSupportedBoard, "no board model"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cdcheck

namespace cdcheck {
namespace {

// Both runs use one folder within one process, so a list of its files kept from the first run
// would make the second one fail to find menu.ini.
TEST(CdRun, AFileAddedToTheCdCountsFromTheNextRunOn) {
  testing::TestCd cd;
  cd.Add("autorun_64.ini", std::string(testing::kMasterHeader) +
                               "[Chipset_1]\nSupportOS=WIN7\nSupportMBModel=K4A\nRUN=menu.ini\n");
  cd.Add("licence.txt", "Terms\n");
  RunOptions options;
  options.os_code = "WIN7";
  options.model = "K4A";
  EXPECT_EQ(RunCd(cd.folder(), options, Registry()).ending, Ending::kCannotRead);
  cd.Add("menu.ini", "[Dialog_1]\nSupportOS=WIN7\nSupportMBModel=K4A\n");
  EXPECT_EQ(RunCd(cd.folder(), options, Registry()).ending, Ending::kMenu);
}

}  // namespace
}  // namespace cdcheck
