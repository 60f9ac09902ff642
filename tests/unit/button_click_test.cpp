#include "app/button_click.h"

#include <gtest/gtest.h>

#include "actions/zip_unpacker.h"
#include "app/element_clicks.h"
#include "app/pointer_feedback.h"
#include "common/run_error.h"
#include "common/sha256.h"
#include "common/text.h"
#include "fakes/fake_actions.h"
#include "fakes/fake_unicode_files.h"
#include "window_fixture.h"
#include "zip_test_archive.h"

namespace cdmenu {
namespace {

using platform::kAnswerNo;
using platform::kAnswerYes;
using platform::WindowMode;

// Record() points State1 at this key and Marked() reads it back, so both have to use the same
// constant.
constexpr char kMarkKey[] = "SOFTWARE\\QUENTARBIX\\Installed";
constexpr char kRemoteLan[] = "ftp.quentarbix.com/driver/LAN/lan.zip";
// The address the click is expected to make of kRemoteLan: the host gives way to the https server
// with /wftp/, and the rest follows with its own slash, hence the double slash. Serve() files
// answers under this exact text, so a change in how slashes are joined shows up here.
constexpr char kLanUrl[] = "https://www.quentarbix.com/wftp//driver/LAN/lan.zip";
constexpr char kCaption[] = "Test menu";
constexpr char kCantFind[] = "Can not find:";

// The three entries cover the ways a click names its program: Setup.exe is taken when the record
// names none, sub/tool.exe lies in a subfolder, drv.msi is a package. Tests compare a copied file
// with a second call and pin its digest, so each call has to build the same bytes.
std::string Archive() {
  return testing::TestArchive()
      .Add("Setup.exe", "MZ setup")
      .Add("sub/tool.exe", "MZ tool")
      .Add("drv.msi", "MSI package")
      .Build();
}

// The program part of a command line, as the system would look for it:
// quoted, or up to the first blank. Names without a folder are the system's.
std::string ProgramOf(const std::string& line) {
  // In "D:\Driver CD\Setup.exe" /q the closing quote is at index 23, so 22 characters from index 1
  // give the path without quotes.
  if (!line.empty() && line[0] == '"') return line.substr(1, line.find('"', 1) - 1);
  // Without a blank, find gives npos and substr keeps the whole line.
  return line.substr(0, line.find(' '));
}

// The menu fixture plus the actions a click needs. The start handler captures this and services
// points into the actions member, so an object has to stay where it was built; the tests make it
// as a local and pass it by reference.
struct ClickCopy : testing::MenuCopy {
  ClickCopy() {
    // Members are constructed before this body runs, so the bundle already exists when its address
    // is taken.
    services.actions = &actions.bundle;
    main.form.SetCaption(kCaption);
    OpenLog();
    // The contents matter as well as the names: the pin tests compute their digests from "MZ" and
    // "%PDF".
    fake.files.AddFile("D:\\tools\\Setup.exe", "MZ");
    fake.files.AddFile("D:\\Driver CD\\Setup.exe", "MZ");
    fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip", Archive());
    fake.files.AddFile("D:\\docs\\guide.pdf", "%PDF");
    fake.files.AddFile("D:\\docs\\notes.txt", "notes");
    // Plays the system's process start. It throws for a program that is not there and otherwise
    // returns a value other than 0; cases that need a start to fail without an exception replace
    // it with one returning 0.
    fake.system.on_start = [this](const std::string& line) {
      std::string program = ProgramOf(line);
      // A program with a folder has to be among the fake files. One without, such as msiexec.exe
      // or notepad, passes unchecked, because the system would find it on its own path.
      if (program.find('\\') != std::string::npos && !fake.files.HasFile(program)) {
        throw RunError(kErrFileNotFound, "File not found: " + line);
      }
      return 1234u;
    };
    // Keys are extensions in upper case without the dot. A case takes a program away by erasing
    // its key, and an extension not listed here, such as zzq, counts as having none.
    fake.shell.associations["PDF"] = "C:\\Reader\\reader.exe";
    fake.shell.associations["HTM"] = "C:\\Browser\\browser.exe";
    fake.shell.associations["TXT"] = "C:\\Windows\\notepad.exe";
  }
  // The answer is found by its full address, so the address has to match what the click builds,
  // character for character.
  void Serve(const std::string& url, const std::string& content, int status = 200) {
    actions.downloads.served[url] = testing::Answer(content, status);
  }
  // Builds a button record whose mark goes to the value "Tool" under kMarkKey. It returns a fresh
  // record, so a case sets further fields after this call and changes facts() before it.
  ButtonRecord Record(const std::string& type, const std::string& file) {
    ButtonRecord record;
    record.ActionType = type;
    // The root goes in front of download references too, so kRemoteLan reaches the click with the
    // root before the host name. An empty name stays empty instead of turning into the bare root.
    record.ActionFile = file.empty() ? "" : facts().app_root + file;
    record.State1.RegKey = kMarkKey;
    record.State1.RegSubkey = "Tool";
    return record;
  }
  // Asks for the mark in both places it has to reach: the registry and the record in memory, which
  // decides the pictures. A false result means that at least one of the two is missing. It looks
  // at button 1 and the value "Tool" only.
  bool Marked() {
    return fake.registry.HasValue(platform::kHkeyLocalMachine, kMarkKey, "Tool") &&
           menu.g_ButtonRecords[1].State1.RegValue == "1";
  }
  // Collects the click records in the log, without their quotes. They are joined with nothing
  // between them, so a click that logged two records would give a text that matches no expected
  // single one.
  std::string Records() const {
    std::string out;
    std::string log = Log();
    for (size_t at = log.find("\"cmdButton_Click"); at != std::string::npos;
         at = log.find("\"cmdButton_Click", at + 1)) {
      // The closing quote is searched for together with the line end. A record that itself holds
      // quotes, as in run "D:\Driver CD\Setup.exe" /q, is therefore not cut at the inner ones.
      out += log.substr(at + 1, log.find("\"\r\n", at) - at - 1);
    }
    return out;
  }
  // Built on the same fake files as the rest, so a test sees copies, downloads and unpacked files
  // through fake.files. The base class is constructed first, which makes that reference valid
  // here.
  testing::FakeActionPlatform actions{fake.files};
};

// An expected message box, compared field by field with the one shown at the same position.
struct Shown {
  std::string text;
  uint32_t style;
  std::string title;
};

// One click with its expected effects. The setup is a plain function pointer, so the lambdas in
// the table cannot capture anything and get their world through the two parameters.
struct ClickCase {
  const char* name;
  void (*setup)(ClickCopy&, ButtonRecord&);
  // Given to the message boxes in the order they appear; a case that asks no question leaves this
  // empty.
  std::vector<int> answers;
  std::vector<std::string> started;  // command lines, in order
  std::vector<Shown> messages;
  // Whether Marked() holds afterwards, which is about the value "Tool"; a mark under another value
  // name counts as false.
  bool mark;
  // The whole log record without its quotes. An empty text means the record is not compared, not
  // that none is written.
  std::string record;
};

// GoogleTest shows a case by its name (its own byte dump would read the
// struct's padding).
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// The question before a download. The table below copies it while it is being initialized, so it
// has to be defined above that table in the same file.
const Shown kConfirm{kConfirmInternetText, platform::kMbYesNo, "Confirm Internet Connection"};
const Shown kFetchFailed{"Failed to connect to the remote FTP server!", platform::kMbCritical,
                         "ERROR"};

// The columns after the setup are answers, command lines, messages, mark and record. The mark does
// not simply follow success: clicks that run nothing for an unknown kind still write it, and so do
// documents that fail to open, while programs that are missing or do not start leave none.
const ClickCase kClickCases[] = {
    {"program_with_arguments",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("EXE", "tools\\Setup.exe -s"); },
     {},
     {"D:\\tools\\Setup.exe -s"},
     {},
     true,
     "cmdButton_Click( 1):run D:\\tools\\Setup.exe -s -> started, mark written"},
    {"missing_program",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("EXE", "tools\\Missing.exe"); },
     {},
     {},
     {{"Can not find:D:\\tools\\Missing.exe", platform::kMbCritical, "File not found"}},
     false,
     "cmdButton_Click( 1):run D:\\tools\\Missing.exe -> not found"},
    {"root_with_blanks",
     [](ClickCopy& c, ButtonRecord& r) {
       // Has to come before Record(), which puts the root in front of the file. The blank in the
       // folder makes the expected line quote the program alone, with /q outside the quotes.
       c.facts().app_root = "D:\\Driver CD\\";
       r = c.Record("EXE", "Setup.exe /q");
     },
     {},
     {"\"D:\\Driver CD\\Setup.exe\" /q"},
     {},
     true,
     "cmdButton_Click( 1):run \"D:\\Driver CD\\Setup.exe\" /q -> started, mark written"},
    {"lower_case_kind_runs_nothing",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("exe", "tools\\Setup.exe"); },
     {},
     {},
     {},
     true,
     "cmdButton_Click( 1):no action (exe) -> nothing run, mark written"},
    {"unknown_kind_is_named",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("msi", "lan\\lan.msi"); },
     {},
     {},
     {},
     true,
     "cmdButton_Click( 1):no action (msi) -> nothing run, mark written"},
    {"no_kind_still_marks",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("", ""); },
     {},
     {},
     {},
     true,
     "cmdButton_Click( 1):no action -> mark written"},
    {"j2rwn_chipset_installer",
     [](ClickCopy& c, ButtonRecord& r) {
       // With this model the expected command line carries switches that the record does not hold;
       // the next case leaves the model as the fixture has it and gets the bare program.
       c.facts().model = "J2RWN";
       c.fake.files.AddFile("D:\\chip\\INFINST_AUTOL.EXE", "MZ");
       r = c.Record("EXE", "chip\\INFINST_AUTOL.EXE");
     },
     {},
     {"D:\\chip\\INFINST_AUTOL.EXE -y -iqas 89ZQ"},
     {},
     true,
     ""},
    {"same_installer_other_board",
     [](ClickCopy& c, ButtonRecord& r) {
       // The program is added under the name the record uses, as the start handler refuses a path
       // that is not among the files.
       c.fake.files.AddFile("D:\\chip\\infinst_autol.exe", "MZ");
       r = c.Record("EXE", "chip\\infinst_autol.exe");
     },
     {},
     {"D:\\chip\\infinst_autol.exe"},
     {},
     true,
     ""},
    {"remote_archive",
     [](ClickCopy& c, ButtonRecord& r) {
       // The record names no program, so Setup.exe is taken from the folder named after the
       // archive: lan.zip is unpacked to C:\TEMP\lan.
       c.Serve(kLanUrl, Archive());
       r = c.Record("EXE", kRemoteLan);
     },
     {kAnswerYes},
     {"C:\\TEMP\\lan\\Setup.exe"},
     {kConfirm},
     true,
     std::string("cmdButton_Click( 1):fetch ") + kLanUrl +
         ", unpack C:\\TEMP\\lan.zip, run C:\\TEMP\\lan\\Setup.exe -> started, mark written"},
    {"remote_refused",
     [](ClickCopy& c, ButtonRecord& r) {
       // The archive is served here as well, so the refusal is what stops the click, not a missing
       // file. The record ends at the fetch.
       c.Serve(kLanUrl, Archive());
       r = c.Record("EXE", kRemoteLan);
     },
     {kAnswerNo},
     {},
     {kConfirm},
     false,
     std::string("cmdButton_Click( 1):fetch ") + kLanUrl + " -> refused"},
    {"remote_not_on_server",
     [](ClickCopy& c, ButtonRecord& r) {
       // The transfer itself succeeds, as the result 0x00000000 in the record shows; the HTTP
       // status alone makes the fetch fail, and the page sent with it is not taken for the
       // archive.
       c.Serve(kLanUrl, "<html>404</html>", 404);
       r = c.Record("EXE", kRemoteLan);
     },
     {kAnswerYes},
     {},
     {kConfirm, kFetchFailed},
     false,
     std::string("cmdButton_Click( 1):fetch ") + kLanUrl +
         " -> failed to fetch (result 0x00000000, HTTP 404, from " + kLanUrl + ")"},
    {"remote_not_an_archive",
     [](ClickCopy& c, ButtonRecord& r) {
       // The status is 200, so the fetch passes and the click fails one step later. A file that
       // cannot be opened as an archive has another message than one whose entries cannot be
       // extracted.
       c.Serve(kLanUrl, "not a zip");
       r = c.Record("EXE", kRemoteLan);
     },
     {kAnswerYes},
     {},
     {kConfirm, {"Failed to open file: lan.zip", platform::kMbCritical, "ERROR"}},
     false,
     std::string("cmdButton_Click( 1):fetch ") + kLanUrl +
         ", unpack C:\\TEMP\\lan.zip -> failed to unpack"},
    {"local_archive_named_program",
     [](ClickCopy& c, ButtonRecord& r) {
       // {ZIP}/ in front of the file name says that the file is an archive to copy and unpack
       // first. The marker does not belong to the path: the copy is made from
       // D:\Drivers\LAN\lan.zip.
       r = c.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip");
       // May name a subfolder and carry arguments. Both are kept when the unpack folder is put in
       // front, giving C:\TEMP\lan\sub\tool.exe -q.
       r.ActionZipExecuName = "sub\\tool.exe -q";
     },
     {},
     {"C:\\TEMP\\lan\\sub\\tool.exe -q"},
     {},
     true,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip, unpack C:\\TEMP\\lan.zip, run "
     "C:\\TEMP\\lan\\sub\\tool.exe -q -> started, mark written"},
    {"local_archive_without_its_program",
     [](ClickCopy& c, ButtonRecord& r) {
       // An archive that unpacks well but lacks the default Setup.exe, so the click ends as not
       // found after the unpacking step.
       c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip",
                            testing::TestArchive().Add("readme.txt", "read me").Build());
       r = c.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip");
     },
     {},
     {},
     {{"Can not find:C:\\TEMP\\lan\\Setup.exe", platform::kMbCritical, "File not found"}},
     false,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip, unpack C:\\TEMP\\lan.zip -> not found"},
    {"local_archive_unreadable",
     [](ClickCopy& c, ButtonRecord& r) {
       // The file exists but reading it fails, which has to be reported as a CD problem and not as
       // a missing file or a full disk.
       c.fake.files.AddFileWithReadError("D:\\Drivers\\LAN\\lan.zip", Archive());
       r = c.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip");
     },
     {},
     {},
     {{"Can not read D:\\Drivers\\LAN\\lan.zip from the CD.", platform::kMbCritical, "ERROR"}},
     false,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip -> read error"},
    {"local_archive_on_a_full_disk",
     [](ClickCopy& c, ButtonRecord& r) {
       // A room of 100 bytes is less than the archive needs: its headers for three entries alone
       // take more. The copy therefore starts and runs out of space.
       c.fake.files.set_copy_room(100);
       r = c.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip");
     },
     {},
     {},
     {{"The disk is full: lan.zip could not be copied to C:\\TEMP.", platform::kMbCritical,
       "ERROR"}},
     false,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip -> disk full"},
    {"local_archive_temporary_folder_missing",
     [](ClickCopy& c, ButtonRecord& r) {
       // The folder is not there, so the copy fails for a reason other than space or reading and
       // gets the general message. The message shows the folder without its trailing backslash.
       c.fake.system.temp_path = "C:\\GONE\\";
       r = c.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip");
     },
     {},
     {},
     {{"lan.zip could not be copied to C:\\GONE.", platform::kMbCritical, "ERROR"}},
     false,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip -> failed to copy"},
    {"local_archive_not_an_archive",
     [](ClickCopy& c, ButtonRecord& r) {
       // The copy succeeds, so the record names both the copy and the unpacking before the
       // failure.
       c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip", "not a zip");
       r = c.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip");
     },
     {},
     {},
     {{"Failed to open file: lan.zip", platform::kMbCritical, "ERROR"}},
     false,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip, unpack C:\\TEMP\\lan.zip -> "
     "failed to unpack"},
    {"local_archive_without_slash",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("EXE", "Drivers\\LAN\\{ZIP}lan.zip"); },
     {},
     {},
     {{"Can not find:D:\\Drivers\\LAN\\{ZIP}lan.zip", platform::kMbCritical, "File not found"}},
     false,
     "cmdButton_Click( 1):copy D:\\Drivers\\LAN\\{ZIP}lan.zip -> not found"},
    {"storage_manager_declined",
     [](ClickCopy& c, ButtonRecord& r) {
       // For this model and this value name the click asks before it starts the program. Answering
       // No opens the readme in notepad, and the click counts as declined without a mark.
       c.facts().model = "Z5PE";
       r = c.Record("EXE", "tools\\Setup.exe");
       // Set after Record(), which would otherwise put "Tool" back.
       r.State1.RegSubkey = "Adaptec Storage Manager";
     },
     {kAnswerNo},
     {"notepad Adaptec\\ASM\\Readme.txt"},
     {{kConfirmAsmText, platform::kMbYesNo, "Confirm ASM Installation"}},
     false,
     ""},
    {"storage_manager_accepted",
     [](ClickCopy& c, ButtonRecord& r) {
       // A second model that asks the same question; here Yes goes on to the program.
       c.facts().model = "WG12";
       r = c.Record("EXE", "tools\\Setup.exe");
       r.State1.RegSubkey = "Adaptec Storage Manager";
     },
     {kAnswerYes},
     {"D:\\tools\\Setup.exe"},
     {{kConfirmAsmText, platform::kMbYesNo, "Confirm ASM Installation"}},
     false,  // the mark goes under its own value name
     ""},
    {"remote_msi_package",
     [](ClickCopy& c, ButtonRecord& r) {
       // The unpack folder follows the archive's name, so drv.zip gives C:\TEMP\drv.
       c.Serve("https://www.quentarbix.com/wftp//pkg/drv.zip", Archive());
       r = c.Record("MSI", "ftp.quentarbix.com/pkg/drv.zip");
       // The package inside the archive is handed to msiexec in quotes. The two blanks after /i in
       // the expected line are part of the comparison.
       r.ActionZipExecuName = "drv.msi";
     },
     {kAnswerYes},
     {"msiexec.exe /i  \"C:\\TEMP\\drv\\drv.msi\""},
     {kConfirm},
     true,
     ""},
    // The package is looked for once unpacked: msiexec is not started for
    // one the archive does not hold, and no mark is written.
    {"remote_msi_package_missing",
     [](ClickCopy& c, ButtonRecord& r) {
       c.Serve("https://www.quentarbix.com/wftp//pkg/drv.zip", Archive());
       r = c.Record("MSI", "ftp.quentarbix.com/pkg/drv.zip");
       // A name that Archive() does not hold.
       r.ActionZipExecuName = "agent.msi";
     },
     {kAnswerYes},
     {},
     {kConfirm, {"Can not find:C:\\TEMP\\drv\\agent.msi", platform::kMbCritical, "File not found"}},
     false,
     "cmdButton_Click( 1):fetch https://www.quentarbix.com/wftp//pkg/drv.zip, unpack "
     "C:\\TEMP\\drv.zip -> not found"},
    {"local_msi_package",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("MSI", "pkg\\x.msi"); },
     {},
     {"msiexec.exe /i  \"D:\\pkg\\x.msi\""},
     {},
     true,
     "cmdButton_Click( 1):run msiexec.exe /i  \"D:\\pkg\\x.msi\" -> started, mark written"},
    {"program_the_system_refuses_gets_no_mark",
     [](ClickCopy& c, ButtonRecord& r) {
       // Returns 0 where the fixture's handler returns 1234: a start that fails without an
       // exception. The program exists, so the ending is "not started" and not "not found", and no
       // message is shown.
       c.fake.system.on_start = [](const std::string&) { return 0u; };
       r = c.Record("EXE", "tools\\Setup.exe -s");
     },
     {},
     {},
     {},
     false,
     "cmdButton_Click( 1):run D:\\tools\\Setup.exe -s -> not started, no mark"},
    {"msi_package_msiexec_cannot_start_gets_no_mark",
     [](ClickCopy& c, ButtonRecord& r) {
       // The same for a package, where the program that does not start is msiexec itself.
       c.fake.system.on_start = [](const std::string&) { return 0u; };
       r = c.Record("MSI", "pkg\\x.msi");
     },
     {},
     {},
     {},
     false,
     "cmdButton_Click( 1):run msiexec.exe /i  \"D:\\pkg\\x.msi\" -> not started, no mark"},
    {"document_opens",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("DOC", "docs\\guide.pdf"); },
     {},
     {},
     {},
     true,
     "cmdButton_Click( 1):open D:\\docs\\guide.pdf -> started, mark written"},
    {"document_without_program_offers_reader",
     [](ClickCopy& c, ButtonRecord& r) {
       // With no program for PDF the click turns to the record's ActionInstall. The question takes
       // its text from ActionInstallPrompt and its title from the window caption.
       c.fake.shell.associations.erase("PDF");
       r = c.Record("DOC", "docs\\guide.pdf");
       r.ActionInstall = "D:\\tools\\Setup.exe /reader";
       r.ActionInstallPrompt = "Install the reader?";
     },
     {kAnswerYes},
     {"D:\\tools\\Setup.exe /reader"},
     {{"Install the reader?", platform::kMbYesNo, kCaption}},
     true,
     "cmdButton_Click( 1):open D:\\docs\\guide.pdf, run D:\\tools\\Setup.exe /reader -> "
     "started, mark written"},
    {"document_without_program",
     [](ClickCopy& c, ButtonRecord& r) {
       // No ActionInstall is given, so a message takes the place of the question. Nothing was
       // opened, yet the mark is written.
       c.fake.shell.associations.erase("TXT");
       r = c.Record("DOC", "docs\\notes.txt");
     },
     {},
     {},
     {{"Can not find a program associated with the file extension: .txt.", platform::kMbCritical,
       kCaption}},
     true,
     "cmdButton_Click( 1):open D:\\docs\\notes.txt -> no program associated, mark written"},
    {"document_program_fails",
     [](ClickCopy& c, ButtonRecord& r) {
       // ShellExecute reports success with values above 32, so 2 is a failure. The click shows a
       // message and still writes the mark.
       c.fake.shell.execute_result = 2;
       r = c.Record("DOC", "docs\\guide.pdf");
     },
     {},
     {},
     {{"Document can not be Opened:D:\\docs\\guide.pdf", platform::kMbExclamation, kCaption}},
     true,
     ""},
    {"remote_document",
     [](ClickCopy& c, ButtonRecord& r) {
       // A document is opened from the temporary folder as it was fetched, with no unpacking step.
       c.Serve("https://www.quentarbix.com/wftp//doc/manual.pdf", "%PDF remote");
       r = c.Record("DOC", "ftp.quentarbix.com/doc/manual.pdf");
     },
     {kAnswerYes},
     {},
     {kConfirm},
     true,
     "cmdButton_Click( 1):fetch https://www.quentarbix.com/wftp//doc/manual.pdf, open "
     "C:\\TEMP\\manual.pdf -> started, mark written"},
    {"web_page_relative_to_the_cd",
     [](ClickCopy& c, ButtonRecord& r) { r = c.Record("HTM", "web\\index.htm"); },
     {},
     {},
     {},
     true,
     "cmdButton_Click( 1):open web\\index.htm -> started, mark written"},
};

class ButtonClickTest : public ::testing::TestWithParam<ClickCase> {};

// Every case starts from a new ClickCopy, so no files, answers or marks carry over. The setup
// fills the record before the button is made from it, and the answers are queued before the click,
// since the boxes are answered while it runs.
TEST_P(ButtonClickTest, StepsMessagesAndMark) {
  const ClickCase& c = GetParam();
  ClickCopy app;
  ButtonRecord record;
  c.setup(app, record);
  app.AddButton(record);
  for (int answer : c.answers) app.fake.message_boxes.answers.push_back(answer);

  cmdButton_Click(app.main, 1);

  std::vector<std::string> started;
  for (const auto& s : app.fake.system.started) started.push_back(s.command_line);
  EXPECT_EQ(started, c.started);
  // Stops the test when the counts differ, because the loop below indexes both lists.
  ASSERT_EQ(app.fake.message_boxes.shown.size(), c.messages.size());
  for (size_t i = 0; i < c.messages.size(); ++i) {
    EXPECT_EQ(app.fake.message_boxes.shown[i].text, c.messages[i].text);
    EXPECT_EQ(app.fake.message_boxes.shown[i].style, c.messages[i].style);
    EXPECT_EQ(app.fake.message_boxes.shown[i].title, c.messages[i].title);
  }
  EXPECT_EQ(app.Marked(), c.mark);
  if (!c.record.empty()) {
    EXPECT_EQ(app.Records(), c.record);
  }
  // Whatever happened, the main window takes input again and no progress
  // window is left.
  EXPECT_EQ(app.actions.progress_windows.open, 0);
  // The map keeps the last input state of each window the click touched; when it touched none, the
  // loop checks nothing.
  for (const auto& [window, enabled] : app.actions.progress_windows.input) EXPECT_TRUE(enabled);
}

// The case names become parts of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, ButtonClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The click's result as a value: every way a button's click ends, from the
// cases above, and the cancelled fetch.
struct EndingCase {
  // Looked up by its text, so renaming a case in kClickCases means renaming it here too.
  const char* click_case;  // a case of kClickCases; "cancelled" is its own
  ClickEnding ending;
  const char* detail;  // part of the detail; "" when there is none
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.click_case; }

const EndingCase kEndingCases[] = {
    {"program_with_arguments", ClickEnding::kStarted, ""},
    {"missing_program", ClickEnding::kNotFound, ""},
    {"lower_case_kind_runs_nothing", ClickEnding::kNothingRun, ""},
    {"no_kind_still_marks", ClickEnding::kNone, ""},
    {"remote_refused", ClickEnding::kRefused, ""},
    {"remote_not_on_server", ClickEnding::kFailedToFetch, "HTTP 404"},
    {"remote_not_an_archive", ClickEnding::kFailedToUnpack, ""},
    {"remote_msi_package_missing", ClickEnding::kNotFound, ""},
    {"local_archive_unreadable", ClickEnding::kReadError, ""},
    {"local_archive_on_a_full_disk", ClickEnding::kDiskFull, ""},
    {"local_archive_temporary_folder_missing", ClickEnding::kFailedToCopy, ""},
    {"storage_manager_declined", ClickEnding::kDeclined, ""},
    {"program_the_system_refuses_gets_no_mark", ClickEnding::kNotStarted, ""},
    {"document_without_program", ClickEnding::kNoProgram, ""},
    {"document_program_fails", ClickEnding::kFailedToOpen, ""},
    {"cancelled", ClickEnding::kCancelled, ""},
};

class ClickEndingTest : public ::testing::TestWithParam<EndingCase> {};

// Borrows the setup and answers of the named click case, but calls RunButtonAction directly to get
// the returned value that cmdButton_Click does not hand to the caller. The value is then compared
// with the ending, the mark and the log.
TEST_P(ClickEndingTest, IsReturnedWithTheStepsAndTheMark) {
  const EndingCase& c = GetParam();
  ClickCopy app;
  ButtonRecord record;
  // Made a std::string because comparing two char pointers would compare addresses. This case has
  // its own branch since kClickCases holds no cancelled fetch.
  if (std::string(c.click_case) == "cancelled") {
    app.Serve(kLanUrl, Archive());
    app.actions.progress_windows.cancel_after = 2;
    record = app.Record("EXE", kRemoteLan);
    app.fake.message_boxes.answers.push_back(kAnswerYes);
  } else {
    // Stays null when no case has the name, which fails the test at once instead of clicking with
    // an empty record.
    const ClickCase* found = nullptr;
    for (const ClickCase& click : kClickCases) {
      if (std::string(click.name) == c.click_case) found = &click;
    }
    ASSERT_NE(found, nullptr) << c.click_case;
    found->setup(app, record);
    for (int answer : found->answers) app.fake.message_boxes.answers.push_back(answer);
  }
  app.AddButton(record);
  // Gets the record stored in the menu, not the local one, because Marked() reads the mark from
  // there.
  ClickResult result =
      RunButtonAction(&app.menu.g_ButtonRecords[1], 1, app.facts(), app.services, app.main);
  EXPECT_EQ(result.ending(), c.ending) << result.Record();
  // An empty expected detail is found at position 0 of whatever text there is, so such rows make
  // no demand on the detail.
  EXPECT_NE(result.detail().find(c.detail), std::string::npos) << result.detail();
  // Works for cases whose mark goes to "Tool". A case that writes its mark under another value
  // name, such as storage_manager_accepted, cannot be listed, as Marked() would not see it.
  EXPECT_EQ(result.mark_written(), app.Marked());
  // The value is what the log says.
  EXPECT_EQ(app.Records(), result.Record());
}

INSTANTIATE_TEST_SUITE_P(Endings, ClickEndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.click_case); });

// The program inside an archive is looked for once the archive is unpacked,
// and the log says what was found before the click's record.
TEST(ButtonClick, ProgramInsideTheArchiveIsCheckedAfterUnpacking) {
  // The record column doubles as the expected outcome: a text that begins with an exclamation mark
  // is the warning for a program that is not in the archive.
  const struct {
    const char* type;
    const char* file;
    const char* zip_execu_name;
    const char* record;
  } cases[] = {
      {"EXE", kRemoteLan, "",
       "ActionZipExecuName=Setup.exe file checking OK after unpacking: C:\\TEMP\\lan\\Setup.exe"},
      {"EXE", kRemoteLan, "sub\\tool.exe -q",
       "ActionZipExecuName=sub\\tool.exe -q file checking OK after unpacking: "
       "C:\\TEMP\\lan\\sub\\tool.exe"},
      {"MSI", kRemoteLan, "drv.msi",
       "ActionZipExecuName=drv.msi file checking OK after unpacking: C:\\TEMP\\lan\\drv.msi"},
      {"EXE", "Drivers\\LAN\\{ZIP}/lan.zip", "bin\\Setup.exe",
       "!!!WARNING!!!ActionZipExecuName=bin\\Setup.exe file checking ERROR after unpacking: "
       "C:\\TEMP\\lan\\bin\\Setup.exe is not in lan.zip."},
      {"MSI", kRemoteLan, "Setup.msi",
       "!!!WARNING!!!ActionZipExecuName=Setup.msi file checking ERROR after unpacking: "
       "C:\\TEMP\\lan\\Setup.msi is not in lan.zip."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    ClickCopy app;
    app.Serve(kLanUrl, Archive());
    // Needed by the rows that download; the row from the CD asks nothing and leaves the answer
    // unused.
    app.fake.message_boxes.answers.push_back(kAnswerYes);
    ButtonRecord record = app.Record(c.type, c.file);
    // The first row leaves the name empty, and the log then shows the default Setup.exe in its
    // place. In the second row the path that is checked comes without the -q.
    record.ActionZipExecuName = c.zip_execu_name;
    app.AddButton(record);
    cmdButton_Click(app.main, 1);
    const std::string log = app.Log();
    // The quotes and the line end are part of the search, so the text has to be a complete log
    // entry and not the start of a longer one.
    const size_t check = log.find(std::string("\"") + c.record + "\"\r\n");
    ASSERT_NE(check, std::string::npos) << log;
    EXPECT_LT(check, log.find("\"cmdButton_Click( 1):")) << log;
    // Ties the rest to the row's kind: a found program is started once and marked, a missing one
    // gives no start and no mark.
    const bool found = c.record[0] != '!';
    EXPECT_EQ(app.Marked(), found);
    EXPECT_EQ(app.fake.system.started.size(), found ? 1u : 0u);
  }
}

// Looks at the side effects of a successful download: the old unpack folder is removed first, the
// window refuses input during the fetch, and one progress window serves both steps.
TEST(ButtonClick, RemoteArchiveReplacesTheUnpackFolderAndBlocksTheWindowMeanwhile) {
  ClickCopy app;
  app.Serve(kLanUrl, Archive());
  app.AddButton(app.Record("EXE", kRemoteLan));
  app.fake.message_boxes.answers.push_back(kAnswerYes);
  // Begins as true, so the check below fails if the hook is never called.
  bool input_during_fetch = true;
  // Runs while the download is under way and captures the locals by reference, which is fine as
  // the click ends before they go out of scope.
  app.actions.downloads.during = [&] {
    input_during_fetch = app.actions.progress_windows.input[0x1234];
  };
  cmdButton_Click(app.main, 1);
  EXPECT_EQ(app.actions.folders.removed, std::vector<std::string>{"C:\\TEMP\\lan"});
  EXPECT_FALSE(input_during_fetch);
  // Exactly one switch off and one switch on, in this order.
  EXPECT_EQ(app.actions.progress_windows.input_changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(app.fake.files.Content("C:\\TEMP\\lan\\Setup.exe"), "MZ setup");
  // After a success the fetched archive stays in the temporary folder; the tests of failures below
  // expect it to be gone.
  EXPECT_EQ(app.fake.files.Content("C:\\TEMP\\lan.zip"), Archive());
  // One window served the fetch and the unpacking, which cannot be cancelled.
  EXPECT_EQ(app.actions.progress_windows.created, 1);
  EXPECT_TRUE(app.actions.progress_windows.cancel_hidden);
  // rfind with position 0 can only match at the start, so this tests for the prefix.
  EXPECT_EQ(app.actions.progress_windows.shown.back().text.rfind("Unpacking: ", 0), 0u);
}

// An archive from the CD that could not be copied or unpacked leaves
// neither its copy nor its unpack folder in the temporary folder, also where
// an earlier click left them.
TEST(ButtonClick, FailedCopyOrUnpackingLeavesNothingBehind) {
  const struct {
    const char* name;
    void (*setup)(testing::FakeFileSystem&);
    bool unpacked;  // the copy was made, so the unpacking was tried
  } cases[] = {
      {"read error",
       [](testing::FakeFileSystem& f) {
         f.AddFileWithReadError("D:\\Drivers\\LAN\\lan.zip", Archive());
       },
       false},
      {"full disk", [](testing::FakeFileSystem& f) { f.set_copy_room(100); }, false},
      {"not an archive",
       [](testing::FakeFileSystem& f) { f.AddFile("D:\\Drivers\\LAN\\lan.zip", "not a zip"); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickCopy app;
    // Left as if by an earlier click. Without it, the missing file at the end would not show that
    // the click deletes an old copy when the new one fails.
    app.fake.files.AddFile("C:\\TEMP\\lan.zip", "an earlier copy");
    // For two rows this puts another file in place of the fixture's archive; the full disk row
    // keeps the archive and limits the room for copies.
    c.setup(app.fake.files);
    app.AddButton(app.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip"));
    cmdButton_Click(app.main, 1);
    EXPECT_FALSE(app.fake.files.HasFile("C:\\TEMP\\lan.zip"));
    // Removed before the copy, and after an unpacking that failed.
    std::vector<std::string> removed(c.unpacked ? 2 : 1, "C:\\TEMP\\lan");
    // A copy that fails gives one removal, the one made beforehand. The row that is no archive
    // gets as far as unpacking and removes the folder a second time.
    EXPECT_EQ(app.actions.folders.removed, removed);
    EXPECT_FALSE(app.Marked());
  }
}

// Archives that cannot be unpacked as a whole: each ends the click with its
// own message and reason, writes no mark, and leaves neither the unpack
// folder nor the copied archive behind; the main window takes input again.
struct RefusedCase {
  const char* name;
  void (*setup)(ClickCopy&);
  // The one message the click may show.
  Shown message;
  // Goes into the record between brackets after "failed to unpack"; it can say more than the
  // message does.
  const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Two entries of which the second points at the first one's data.
std::string OverlappedArchive() {
  testing::TestArchive archive;
  archive.Add("Setup.exe", "MZ setup").Add("tool.exe", "MZ tool");
  // The builder's directory_offsets are read on the next line, so the archive has to be built
  // first.
  std::string bytes = archive.Build();
  // Byte 42 of a central directory entry holds the offset of the entry's local header. Setting it
  // to 0 makes tool.exe point at the start of the archive, where Setup.exe begins.
  testing::TestArchive::Put32(bytes, archive.directory_offsets[1] + 42, 0);
  return bytes;
}

const RefusedCase kRefusedCases[] = {
    {"overlapping_entries",
     [](ClickCopy& c) { c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip", OverlappedArchive()); },
     {"Failed to unzip file: lan.zip", platform::kMbCritical, "ERROR"},
     "overlapped components, possible zip bomb"},
    // The extractor's reason goes into the record; a damaged archive says so.
    {"checksum_error",
     [](ClickCopy& c) {
       testing::TestEntry setup = testing::Entry("Setup.exe", "MZ setup", 8);
       // Any value other than the true checksum would do. The damage shows only after the data is
       // extracted, so the reason names the file in the unpack folder.
       setup.crc = 0x12345678;
       c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip", testing::TestArchive().Add(setup).Build());
     },
     {"Failed to unzip file: lan.zip\r\nThe archive is damaged.", platform::kMbCritical, "ERROR"},
     "Data checksum error in C:\\TEMP\\lan\\Setup.exe"},
    {"name_leading_outside",
     [](ClickCopy& c) {
       // The reason shows the name with a backslash, after the slash has been converted. The
       // leading step up is what makes the whole archive refused.
       c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip",
                            testing::TestArchive().Add("../evil.exe", "MZ evil").Build());
     },
     {"Failed to unzip file: lan.zip", platform::kMbCritical, "ERROR"},
     "The name ..\\evil.exe leads outside the folder C:\\TEMP\\lan"},
    {"not_enough_space",
     [](ClickCopy& c) {
       // 300000 bytes are 292.97 KB, which the message rounds up to 293 KB.
       std::string archive = testing::TestArchive().Add("Setup.exe", testing::Text(300000)).Build();
       c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip", archive);
       // The copied archive uses up its own size first, so 100 KB is left when the space is
       // checked. That is too little, and the click stops with the figures in its message.
       c.fake.files.LimitDrive("C:\\", archive.size() + 100 * 1024);
     },
     {"Not enough free disk space to unpack lan.zip: it needs 293 KB on C:, 100 KB is free.",
      platform::kMbCritical, "ERROR"},
     "not enough disk space"},
    {"disk_full_while_writing",
     [](ClickCopy& c) {
       std::string archive = testing::TestArchive()
                                 .Add("readme.txt", "read me")
                                 .Add("Setup.exe", testing::Text(300000))
                                 .Build();
       c.fake.files.AddFile("D:\\Drivers\\LAN\\lan.zip", archive);
       // After the copy 400000 bytes are free, enough for the 300007 the two entries need, so the
       // check in advance passes. Once other.dat has taken 300000 and readme.txt 7, 99993 are left
       // and Setup.exe no longer fits.
       c.fake.files.LimitDrive("C:\\", archive.size() + 400000);
       // Another program takes most of the drive after the first entry.
       c.actions.progress_windows.during_events = [&c] {
         if (!c.fake.files.HasFile("C:\\other.dat")) {
           c.fake.files.AddFile("C:\\other.dat", std::string(300000, 'o'));
         }
       };
     },
     {"The disk is full: lan.zip could not be unpacked to C:\\TEMP\\lan.", platform::kMbCritical,
      "ERROR"},
     "disk full"},
};

class RefusedArchiveTest : public ::testing::TestWithParam<RefusedCase> {};

// All cases use the CD archive under the same name, so the steps in the record are the same and
// just the reason differs. No download means no question, which leaves the failure as the single
// message.
TEST_P(RefusedArchiveTest, SaysWhyAndLeavesNothingBehind) {
  const RefusedCase& c = GetParam();
  ClickCopy app;
  c.setup(app);
  app.AddButton(app.Record("EXE", "Drivers\\LAN\\{ZIP}/lan.zip"));

  cmdButton_Click(app.main, 1);

  // Has to hold before the first box is read.
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text, c.message.text);
  EXPECT_EQ(app.fake.message_boxes.shown[0].style, c.message.style);
  EXPECT_EQ(app.fake.message_boxes.shown[0].title, c.message.title);
  EXPECT_EQ(app.Records(), std::string("cmdButton_Click( 1):copy D:\\Drivers\\LAN\\lan.zip, unpack "
                                       "C:\\TEMP\\lan.zip -> failed to unpack (") +
                               c.reason + ")");
  EXPECT_FALSE(app.Marked());
  EXPECT_TRUE(app.fake.system.started.empty());
  EXPECT_FALSE(app.fake.files.HasFile("C:\\TEMP\\lan.zip"));
  // Removed once before the unpacking, to clear what an earlier click left, and once after it
  // failed.
  EXPECT_EQ(app.actions.folders.removed,
            (std::vector<std::string>{"C:\\TEMP\\lan", "C:\\TEMP\\lan"}));
  EXPECT_EQ(app.actions.progress_windows.open, 0);
  for (const auto& [window, enabled] : app.actions.progress_windows.input) EXPECT_TRUE(enabled);
}

INSTANTIATE_TEST_SUITE_P(Unpack, RefusedArchiveTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Given the wide-character files, the unpacking writes every entry through
// them, names in the OEM code page decoded by them, and still counts the
// bytes for the progress strip.
TEST(ButtonClick, UnpackingGoesThroughTheUnicodeFilesWhenGiven) {
  ClickCopy app;
  // A layer over the same fake files, so what is written through it can be read back with
  // fake.files.Content().
  testing::FakeUnicodeFiles unicode(app.fake.files);
  // Set before the click, which picks the way of writing from the bundle.
  app.actions.bundle.unicode_files = &unicode;
  // The name is given as UTF-8 bytes and has to come out unchanged; the flag set below is what
  // tells it from an OEM name.
  testing::TestEntry utf8 = testing::Entry("\xE8\xA1\xA8/readme.txt", "read me", 8);
  utf8.flags = 0x800;  // the name is UTF-8
  // The first entry carries no UTF-8 flag, so its byte 0x82 is read in the OEM code page as e with
  // an acute accent and becomes the two bytes C3 A9 in the paths checked below.
  app.fake.files.AddFile(
      "D:\\Drivers\\intl.zip",
      testing::TestArchive().Add("Pilote \x82/Setup.exe", "MZ setup").Add(utf8).Build());
  ButtonRecord record = app.Record("EXE", "Drivers\\{ZIP}/intl.zip");
  // The record gives the name in UTF-8, which has to meet the decoded OEM name for the program to
  // be found.
  record.ActionZipExecuName = "Pilote \xC3\xA9\\Setup.exe";
  app.AddButton(record);

  cmdButton_Click(app.main, 1);

  const std::string folder = "C:\\TEMP\\intl\\";
  EXPECT_EQ(app.fake.files.Content(folder + "Pilote \xC3\xA9\\Setup.exe"), "MZ setup");
  EXPECT_EQ(app.fake.files.Content(folder + "\xE8\xA1\xA8\\readme.txt"), "read me");
  // One opening for each of the two entries, each under the unpack folder.
  ASSERT_EQ(unicode.opened.size(), 2u);
  for (const std::string& path : unicode.opened) EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
  // The services hand out the unpacker by its interface; the cast reaches the concrete class,
  // which keeps the last run and its byte counter.
  auto* unpacker = dynamic_cast<ZipUnpacker*>(&app.services.Unpacker());
  ASSERT_TRUE(unpacker && unpacker->last());
  // 8 bytes of "MZ setup" and 7 of "read me".
  EXPECT_EQ(unpacker->last()->counting.written(), 15u);
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  // The blank in the folder name makes the command line quoted.
  EXPECT_EQ(app.fake.system.started[0].command_line,
            "\"" + folder + "Pilote \xC3\xA9\\Setup.exe\"");
  EXPECT_TRUE(app.Marked());
}

// A cancel during the fetch is no error: no message follows the confirmation, nothing is started
// or marked, the fetched file is gone, and the record ends in "cancelled".
TEST(ButtonClick, CancelledFetchEndsQuietly) {
  ClickCopy app;
  app.Serve(kLanUrl, Archive());
  // The archive is served in full, so this cancel is what ends the fetch.
  app.actions.progress_windows.cancel_after = 2;
  app.AddButton(app.Record("EXE", kRemoteLan));
  app.fake.message_boxes.answers.push_back(kAnswerYes);
  cmdButton_Click(app.main, 1);
  EXPECT_EQ(app.fake.message_boxes.shown.size(), 1u);  // the confirmation only
  EXPECT_FALSE(app.Marked());
  EXPECT_TRUE(app.fake.system.started.empty());
  EXPECT_FALSE(app.fake.files.HasFile("C:\\TEMP\\lan.zip"));
  EXPECT_EQ(app.Records(), std::string("cmdButton_Click( 1):fetch ") + kLanUrl + " -> cancelled");
}

// A DownloadServer value in the registry replaces the host and port of the address, while the path
// after it, with its double slash, stays the same.
TEST(ButtonClick, MirrorFromTheMachinesValue) {
  ClickCopy app;
  app.fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "DownloadServer",
                              "localhost:8443");
  // Served at the mirror's address alone, so a click that went to the usual server would get no
  // archive.
  app.Serve("https://localhost:8443/wftp//driver/LAN/lan.zip", Archive());
  app.AddButton(app.Record("EXE", kRemoteLan));
  app.fake.message_boxes.answers.push_back(kAnswerYes);
  cmdButton_Click(app.main, 1);
  // Compares the whole list, so a try at the usual server before or after the mirror would fail
  // the test.
  EXPECT_EQ(app.actions.downloads.fetched,
            std::vector<std::string>{"https://localhost:8443/wftp//driver/LAN/lan.zip"});
  EXPECT_TRUE(app.Marked());
}

// The written mark sets State1 in the record, and PicturesOf then gives the State1 hover picture.
// The test asks for the choice directly instead of moving the pointer.
TEST(ButtonClick, MarkShowsStateOnePicturesOnTheNextHover) {
  ClickCopy app;
  ButtonRecord record = app.Record("EXE", "tools\\Setup.exe");
  record.Pic_Enabled = app.Image("rest.bmp");
  record.Pic_MouseOver = app.Image("hover.bmp");
  record.Pic_State1Enabled = app.Image("done.bmp");
  record.Pic_State1MouseOver = app.Image("done_hover.bmp");
  // Long enough for the button to be still disabled when the click returns.
  record.TimeBetweenClick = 3000;
  app.AddButton(record);
  cmdButton_Click(app.main, 1);
  EXPECT_FALSE(app.Button(1).enabled());  // blocked for its time
  EXPECT_EQ(app.menu.g_ButtonRecords[1].State1.RegValue, "1");
  EXPECT_EQ(PicturesOf(app.menu.g_ButtonRecords[1]).hover, app.Image("done_hover.bmp"));
}

}  // namespace
}  // namespace cdmenu

namespace cdmenu {
namespace {

// A picture click and its one log record. There is no mark to expect, as pictures end their
// records without one.
struct PictureCase {
  const char* type;
  // A full path, because the test stores it as it stands and does not go through Record().
  const char* file;
  const char* record;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const PictureCase& c, std::ostream* os) { *os << (c.type ? c.type : "(none)"); }

// Picture clicks leave one record each too.
const PictureCase kPictureCases[] = {
    {"EXE", "D:\\tools\\Setup.exe", "picLogo_Click( 1):run D:\\tools\\Setup.exe -> started"},
    {"EXE", "D:\\tools\\gone.exe", "picLogo_Click( 1):run D:\\tools\\gone.exe -> not found"},
    {"DOC", "D:\\docs\\guide.pdf", "picLogo_Click( 1):open D:\\docs\\guide.pdf -> started"},
    {"DOC", "D:\\docs\\guide.zzq",
     "picLogo_Click( 1):open D:\\docs\\guide.zzq -> no program associated"},
    {"URL", "D:\\docs\\guide.pdf", "picLogo_Click( 1):no action (URL) -> nothing run"},
    // Buttons install packages; pictures do not.
    {"MSI", "D:\\lan\\lan.msi", "picLogo_Click( 1):no action (MSI) -> nothing run"},
};

class PictureClickTest : public ::testing::TestWithParam<PictureCase> {};

// Reads the log itself because Records() collects button clicks only.
TEST_P(PictureClickTest, OneRecordPerClick) {
  ClickCopy app;
  PictureRecord record;
  record.ActionType = GetParam().type;
  record.ActionFile = GetParam().file;
  app.AddPicture(record);
  picLogo_Click(app.menu, app.services, app.main, 1);
  std::string log = app.Log();
  size_t at = log.find("\"picLogo_Click");
  ASSERT_NE(at, std::string::npos);
  // The same cut as in Records(): without the opening quote, up to the quote before the line end.
  EXPECT_EQ(log.substr(at + 1, log.find("\"\r\n", at) - at - 1), GetParam().record);
  // Searching again from just after the first record proves that the click left no second one.
  EXPECT_EQ(log.find("\"picLogo_Click", at + 1), std::string::npos);
}

// No name function is given, so the cases are numbered. The types could not serve as names, since
// EXE and DOC occur more than once.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureClickTest, ::testing::ValuesIn(kPictureCases));

}  // namespace
}  // namespace cdmenu

namespace cdmenu {
namespace {

// ActionSha256 on buttons and pictures: the file the click uses is held to
// the pin after its fetch or copy and before it is unpacked, opened or run.
struct PinCase {
  const char* name;
  const char* type;
  const char* file;     // the ActionFile under the root, or a download reference
  // A string object rather than a pointer, because several pins are computed from contents while
  // the table is initialized.
  std::string pin;      // the ActionSha256 value
  bool runs;            // something was started or opened
  const char* message;  // the start of the message shown; "" for none
  const char* detail;   // part of the record's detail; "" when it runs
  const char* left;     // a file that must be gone afterwards; "" for none
};

void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

// Computed at start-up from the bytes Archive() builds. The table below copies it, so it has to
// stay above the table.
const std::string kArchiveSha = Sha256Hex(Archive());
// 64 digits are the right form for a SHA-256, so this pin fails by comparison and not by its
// shape.
const std::string kOtherSha(64, 'a');

// Two kinds of refusal are kept apart: a well-formed pin that does not match, and a pin that is no
// digest, either 63 digits long or with a g among its 64. In the last row the file is missing, and
// that is reported instead of a digest problem.
const PinCase kPinCases[] = {
    {"remote_archive_matches", "EXE", kRemoteLan, kArchiveSha, true, "", "", ""},
    {"remote_archive_upper_case_pin_matches", "EXE", kRemoteLan, ToUpper(kArchiveSha), true, "", "",
     ""},
    {"remote_archive_tampered", "EXE", kRemoteLan, kOtherSha, false,
     "lan.zip does not match what the CD expects", "lan.zip: SHA-256 ", "C:\\TEMP\\lan.zip"},
    {"remote_document_tampered", "DOC", "ftp.quentarbix.com/driver/LAN/lan.zip", kOtherSha, false,
     "lan.zip does not match what the CD expects", ", the CD expects aaaa", "C:\\TEMP\\lan.zip"},
    {"cd_archive_matches", "EXE", "Drivers\\LAN\\{ZIP}/lan.zip", kArchiveSha, true, "", "", ""},
    {"cd_archive_wrong_digest", "EXE", "Drivers\\LAN\\{ZIP}/lan.zip", kOtherSha, false,
     "lan.zip does not match what the CD expects", "SHA-256 ", "C:\\TEMP\\lan.zip"},
    {"cd_program_with_arguments_matches", "EXE", "tools\\Setup.exe -s", Sha256Hex("MZ"), true, "",
     "", ""},
    {"cd_program_wrong_digest", "EXE", "tools\\Setup.exe -s", kOtherSha, false,
     "D:\\tools\\Setup.exe does not match what the CD expects", "D:\\tools\\Setup.exe: SHA-256 ",
     ""},
    {"cd_document_wrong_digest", "DOC", "docs\\guide.pdf", kOtherSha, false,
     "D:\\docs\\guide.pdf does not match", "guide.pdf: SHA-256 ", ""},
    {"pin_one_digit_short", "EXE", kRemoteLan, kArchiveSha.substr(1), false,
     "The digest the CD gives for lan.zip is not a SHA-256 digest", "is no SHA-256 digest",
     "C:\\TEMP\\lan.zip"},
    {"pin_not_hex", "EXE", "tools\\Setup.exe", std::string(63, '0') + "g", false,
     "The digest the CD gives for D:\\tools\\Setup.exe is not", "is no SHA-256 digest", ""},
    {"cd_archive_missing_is_reported_missing", "EXE", "Drivers\\LAN\\{ZIP}/gone.zip", kOtherSha,
     false, "Can not find:", "", ""},
};

class PinnedClickTest : public ::testing::TestWithParam<PinCase> {};

// Checks that a pin lets the click go on or stops it before anything is unpacked, opened or
// started, and that a refused file in the temporary folder is deleted.
TEST_P(PinnedClickTest, ChecksBeforeAnythingRuns) {
  const PinCase& c = GetParam();
  ClickCopy app;
  app.Serve(kLanUrl, Archive());
  ButtonRecord record = app.Record(c.type, c.file);
  record.ActionSha256 = c.pin;
  app.AddButton(record);
  // Rows that use the CD ask nothing and leave this answer unused.
  app.fake.message_boxes.answers.push_back(kAnswerYes);  // the Internet connection
  ClickResult result =
      RunButtonAction(&app.menu.g_ButtonRecords[1], 1, app.facts(), app.services, app.main);

  // Programs are listed by the fake system and documents by the fake shell, so both lists count as
  // something having run.
  const bool ran = !app.fake.system.started.empty() || !app.fake.shell.started.empty();
  EXPECT_EQ(ran, c.runs) << result.Record();
  EXPECT_EQ(result.mark_written(), c.runs);
  std::string shown;
  for (const auto& box : app.fake.message_boxes.shown) {
    // Skips the question before a download, so what remains is the last message about the file
    // itself.
    if (box.text != kConfirmInternetText) shown = box.text;
  }
  // A match at position 0 means the message starts with the expected text. With an empty
  // expectation this is true for whatever was shown.
  EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
  if (c.runs) {
    EXPECT_EQ(result.ending(), ClickEnding::kStarted);
  } else if (*c.detail) {
    // Reached for rows with a detail. The row with the missing archive neither runs nor has one,
    // so its message alone is checked.
    EXPECT_EQ(result.ending(), ClickEnding::kRefusedDigest);
    EXPECT_NE(result.detail().find(c.detail), std::string::npos) << result.detail();
    EXPECT_NE(result.Record().find(" -> refused: digest ("), std::string::npos);
    // Nothing of the archive was unpacked.
    EXPECT_FALSE(app.fake.files.HasFile("C:\\TEMP\\lan\\Setup.exe"));
  }
  if (*c.left) {
    EXPECT_FALSE(app.fake.files.HasFile(c.left));
  }
  EXPECT_EQ(app.actions.progress_windows.open, 0);
}

INSTANTIATE_TEST_SUITE_P(Pins, PinnedClickTest, ::testing::ValuesIn(kPinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Passes the local record to RunPictureAction, so changing its pin between the two calls takes
// effect. The same file is first refused and then started, which leaves the pin as the only
// difference.
TEST(PinnedPictureClick, AWrongDigestRunsNothing) {
  for (const char* type : {"EXE", "DOC"}) {
    SCOPED_TRACE(type);
    ClickCopy app;
    PictureRecord record;
    record.ActionType = type;
    record.ActionFile = std::string(type) == "EXE" ? "D:\\tools\\Setup.exe" : "D:\\docs\\guide.pdf";
    record.ActionSha256 = kOtherSha;
    app.AddPicture(record);
    ClickResult result = RunPictureAction(record, 1, app.services, app.main);
    EXPECT_EQ(result.ending(), ClickEnding::kRefusedDigest);
    EXPECT_TRUE(app.fake.system.started.empty());
    EXPECT_TRUE(app.fake.shell.started.empty());
    // Counted before the second call, and stops the test if there is no box to read.
    ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
    EXPECT_NE(app.fake.message_boxes.shown[0].text.find("does not match what the CD expects"),
              std::string::npos);
    // The digests of the contents the fixture gave Setup.exe and guide.pdf.
    record.ActionSha256 = Sha256Hex(std::string(type) == "EXE" ? "MZ" : "%PDF");
    EXPECT_EQ(RunPictureAction(record, 1, app.services, app.main).ending(), ClickEnding::kStarted);
  }
}

}  // namespace
}  // namespace cdmenu

namespace cdmenu {
namespace {

// ActionSigner: the program or package about to run is held to the pinned
// signer; the signature checks are the machine's (headless table).
constexpr char kPinnedSigner[] = "A9993E364706816ABA3E25717850C26C9CD0D89D";

// Builds the answer the fake signature check will give. Despite the name it also serves for
// untrusted, invalid and unavailable verdicts, whose error code then appears in the record's
// detail.
platform::SignatureCheck Signed(platform::SignatureVerdict verdict, const char* thumbprint,
                                uint32_t error = 0) {
  platform::SignatureCheck check;
  check.verdict = verdict;
  check.thumbprint = thumbprint;
  check.error = error;
  return check;
}

struct SignerCase {
  const char* name;
  const char* type;
  const char* file;     // the ActionFile under the root, or a download reference
  // May hold blanks and lower case letters; the case with such a pin has to match the same
  // thumbprint in capitals.
  const char* pin;      // the ActionSigner value
  // For a download this is the program after unpacking, not the archive. Empty means that no
  // signature is entered in the fake's table.
  const char* checked;  // the path whose signature is asked for
  platform::SignatureCheck check;
  const char* detail;  // part of the record's detail; "" when it runs
};

void PrintTo(const SignerCase& c, std::ostream* os) { *os << c.name; }

// The right thumbprint alone is not enough: with an untrusted or invalid verdict the click is
// refused even though the pinned signer is named.
const SignerCase kSignerCases[] = {
    {"cd_program_signed_by_the_signer", "EXE", "tools\\Setup.exe -s", kPinnedSigner,
     "D:\\tools\\Setup.exe", Signed(platform::SignatureVerdict::kTrusted, kPinnedSigner), ""},
    {"pin_with_blanks_in_lower_case", "EXE", "tools\\Setup.exe",
     "a9 99 3e 36 47 06 81 6a ba 3e 25 71 78 50 c2 6c 9c d0 d8 9d", "D:\\tools\\Setup.exe",
     Signed(platform::SignatureVerdict::kTrusted, kPinnedSigner), ""},
    {"program_inside_a_download", "EXE", kRemoteLan, kPinnedSigner, "C:\\TEMP\\lan\\Setup.exe",
     Signed(platform::SignatureVerdict::kTrusted, kPinnedSigner), ""},
    {"package_inside_a_download", "MSI", kRemoteLan, kPinnedSigner, "C:\\TEMP\\lan\\Setup.exe",
     Signed(platform::SignatureVerdict::kTrusted, kPinnedSigner), ""},
    {"another_signer", "EXE", "tools\\Setup.exe", kPinnedSigner, "D:\\tools\\Setup.exe",
     Signed(platform::SignatureVerdict::kTrusted, "0000000000000000000000000000000000000001"),
     "signed by 0000000000000000000000000000000000000001, the CD expects A9993E"},
    {"untrusted_chain", "EXE", kRemoteLan, kPinnedSigner, "C:\\TEMP\\lan\\Setup.exe",
     Signed(platform::SignatureVerdict::kUntrusted, kPinnedSigner, 0x800B0109u),
     "signer A9993E364706816ABA3E25717850C26C9CD0D89D not trusted here, 0x800B0109"},
    {"changed_after_signing", "EXE", "tools\\Setup.exe", kPinnedSigner, "D:\\tools\\Setup.exe",
     Signed(platform::SignatureVerdict::kInvalid, kPinnedSigner, 0x80096010u),
     "no valid signature, 0x80096010"},
    {"unsigned",
     "EXE",
     "tools\\Setup.exe",
     kPinnedSigner,
     "",
     {},
     "no valid signature, 0x800B0100"},
    {"no_check_on_this_system", "EXE", "tools\\Setup.exe", kPinnedSigner, "D:\\tools\\Setup.exe",
     Signed(platform::SignatureVerdict::kUnavailable, ""), "the system cannot check signatures"},
    {"pin_one_digit_short",
     "EXE",
     "tools\\Setup.exe",
     "A9993E364706816ABA3E25717850C26C9CD0D89",
     "",
     {},
     "is no thumbprint"},
};

class SignerClickTest : public ::testing::TestWithParam<SignerCase> {};

// Enters the case's signature, clicks, and then either expects one check on the right path and a
// start, or a refusal with its detail, an error box and no mark.
TEST_P(SignerClickTest, ChecksTheProgramBeforeItRuns) {
  const SignerCase& c = GetParam();
  ClickCopy app;
  app.Serve(kLanUrl, Archive());
  // With no entry the file counts as unsigned, which gives 0x800B0100 in the detail. The row with
  // the short pin has none either, but is refused for the pin itself.
  if (*c.checked) app.actions.signatures.files[c.checked] = c.check;
  ButtonRecord record = app.Record(c.type, c.file);
  record.ActionSigner = c.pin;
  // The package row needs a name that Archive() holds, so that the unpacking finds it and the
  // click gets as far as the signature.
  if (std::string(c.type) == "MSI") record.ActionZipExecuName = "Setup.exe";
  app.AddButton(record);
  app.fake.message_boxes.answers.push_back(kAnswerYes);  // the Internet connection
  ClickResult result =
      RunButtonAction(&app.menu.g_ButtonRecords[1], 1, app.facts(), app.services, app.main);
  if (!*c.detail) {
    EXPECT_EQ(result.ending(), ClickEnding::kStarted) << result.Record();
    // The list holds the path once: the signature is asked for one time, and for the program that
    // is started rather than for the archive.
    EXPECT_EQ(app.actions.signatures.checked, std::vector<std::string>{c.checked});
    return;
  }
  EXPECT_EQ(result.ending(), ClickEnding::kRefusedSignature);
  EXPECT_NE(result.detail().find(c.detail), std::string::npos) << result.detail();
  EXPECT_NE(result.Record().find(" -> refused: signature ("), std::string::npos);
  EXPECT_TRUE(app.fake.system.started.empty());
  EXPECT_FALSE(result.mark_written());
  ASSERT_FALSE(app.fake.message_boxes.shown.empty());
  // The last box is the one to look at, since a download shows its question first.
  EXPECT_EQ(app.fake.message_boxes.shown.back().title, "ERROR");
}

INSTANTIATE_TEST_SUITE_P(Signers, SignerClickTest, ::testing::ValuesIn(kSignerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The verdict stays trusted in both calls and only the thumbprint changes, so the comparison with
// the pin alone decides between refusal and start.
TEST(SignerPictureClick, AnotherSignerRunsNothing) {
  ClickCopy app;
  app.actions.signatures.files["D:\\tools\\Setup.exe"] =
      Signed(platform::SignatureVerdict::kTrusted, "0000000000000000000000000000000000000001");
  PictureRecord record;
  record.ActionType = "EXE";
  record.ActionFile = "D:\\tools\\Setup.exe";
  record.ActionSigner = kPinnedSigner;
  EXPECT_EQ(RunPictureAction(record, 1, app.services, app.main).ending(),
            ClickEnding::kRefusedSignature);
  EXPECT_TRUE(app.fake.system.started.empty());
  app.actions.signatures.files["D:\\tools\\Setup.exe"].thumbprint = kPinnedSigner;
  EXPECT_EQ(RunPictureAction(record, 1, app.services, app.main).ending(), ClickEnding::kStarted);
}

}  // namespace
}  // namespace cdmenu
