// Every lint rule on a small CD that shows it: a clean CD gives no line, and
// each case changes one thing of it and expects exactly one finding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "lint.h"
#include "lint_test_cd.h"
#include "msi_fixture.h"

namespace cdcheck {
namespace {

using test::CrLf;
using test::TempCd;

// Puts the whole clean set into the temporary folder, so that a test starts from bytes no earlier
// test has changed. A test makes its own changes after this call, because a later call would write
// the clean bytes back over them.
void WriteClean(TempCd& cd) {
  for (const auto& [name, bytes] : test::CleanCdFiles()) cd.Write(name, bytes);
}

// Runs LintCd and PrintFindings as one step and returns the printed text. Tests compare that text
// as a whole, so an extra finding fails them just as a missing one does. `status` receives
// LintCd's result and may stay null where the text alone matters.
std::string Lint(const TempCd& cd, int* status = nullptr) {
  std::vector<LintFinding> findings;
  int result = LintCd(cd.root(), &findings);
  if (status) *status = result;
  std::ostringstream text;
  PrintFindings(findings, text);
  return text.str();
}

// Replaces the first `find` of a file (both given with "\n" line ends).
void Replace(TempCd& cd, const std::string& file, const std::string& find,
             const std::string& replace) {
  // The edit is made on a copy in memory, and TempCd::Write then replaces the whole file with it.
  std::string text = cd.Read(file);
  // The files have CR LF line ends, so a find of several lines, such as "Enabled=1\nVisible=True",
  // would match nothing without CrLf. Letter case counts here: "QuietArgs=/S\n" passes over the
  // "/s" of [Button_1] and lands in [Button_2].
  size_t at = text.find(CrLf(find));
  // A failed ASSERT leaves this helper, not the test that called it. The test runs on with the
  // file unchanged, and its report shows the text that was sought.
  ASSERT_NE(at, std::string::npos) << find;
  // The length to cut is that of the converted text, which is one byte longer for each line end
  // than `find`. Later matches stay as they are: "Width=615" stands in four buttons, and just the
  // one in [Button_1] changes.
  cd.Write(file, text.replace(at, CrLf(find).size(), CrLf(replace)));
}

// The 1-based line of a file on which `needle` first stands.
int LineOf(const TempCd& cd, const std::string& file, const std::string& needle) {
  // The file is read again at each call, so the number fits the changes made up to then.
  std::string text = cd.Read(file);
  size_t at = text.find(needle);
  // Lines count from 1, so 0 can stand for text that was not found.
  if (at == std::string::npos) return 0;
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += text[i] == '\r' && text[i + 1] == '\n';
  return line;
}

// The other tests rest on this one: they expect an exact list of findings after a change, which
// holds only while the unchanged CD gives none.
TEST(LintCleanCd, GivesNoLineAndStatusZero) {
  TempCd cd;
  WriteClean(cd);
  // Starts at neither 0 nor 1, the two results these tests expect, so that a status that was never
  // written fails the check.
  int status = -1;
  EXPECT_EQ(Lint(cd, &status), "");
  EXPECT_EQ(status, 0);
}

// One row of the table below. `change` runs on a freshly written clean CD, and the four fields
// after it make up the one line of output that is expected.
struct RuleCase {
  // Also becomes part of the test's name, where characters other than letters and digits turn into
  // "_". Names must still differ after that.
  const char* name;
  // A std::function, so that a row can hold the lambda Edit returns or one of its own that writes,
  // removes or rebuilds files.
  std::function<void(TempCd&)> change;
  const char* file;      // where the finding stands
  // Searched from the top of the changed file, so it must not occur on an earlier line. The
  // download without a pin gives its full ActionFile value for this reason: "ActionFile=" alone
  // would stop in [Button_1], not in [Button_3].
  const char* needle;    // text on its line ("" for line 0)
  const char* severity;  // "error", "warning" or "note"
  // Compared letter by letter, so rewording a message in lint means changing it here as well.
  const char* message;   // the finding's whole message
};

// Makes the `change` of a row that edits one place. The lambda copies the three pointers, not the
// text behind them, so the arguments must live as long as the table does. String literals and the
// two name arrays below do.
auto Edit(const char* file, const char* find, const char* replace) {
  return [=](TempCd& cd) { Replace(cd, file, find, replace); };
}

// Serves both as the path to edit, relative to the CD's root, and as the start of the expected
// line. It has to agree with the name in CleanCdFiles and with the RUN value in the master file.
const char kMenu[] = "menu_64.ini";
const char kMaster[] = "autorun_64.ini";

const RuleCase kRuleCases[] = {
    {"missing file with key and section",
     Edit(kMenu, "ActionFile=drivers\\setup.exe -s", "ActionFile=drivers\\install.exe -s"), kMenu,
     "install.exe", "error", "missing file drivers\\install.exe -s (ActionFile in [Button_1])"},
    {"missing picture", Edit(kMenu, "Pic_Enabled=res\\button.png", "Pic_Enabled=res\\buton.png"),
     kMenu, "buton.png", "error", "missing picture res\\buton.png (Pic_Enabled in [Button_1])"},
    {"picture that is no image",
     [](TempCd& cd) { cd.Write("res/button.png", "<html>not a picture</html>"); }, kMenu,
     "button.png", "error",
     "picture res\\button.png does not load as an image: it is not a BMP, GIF, JPEG, PNG or ICO "
     "image (Pic_Enabled in [Button_1])"},
    {"picture cut short",
     [](TempCd& cd) {
       // Starts from a picture that is whole, so that the cut is its one defect.
       std::string png = test::PngImage(41, 41);
       // The closing IEND chunk takes 12 bytes: length, type and CRC of 4 bytes each. Cutting 20
       // therefore also removes the 4 byte CRC of IDAT and the last 4 bytes of its data, so the
       // file ends inside IDAT. Cutting just 12 would leave IDAT complete.
       cd.Write("res/button.png", png.substr(0, png.size() - 20));
     },
     kMenu, "button.png", "error",
     "picture res\\button.png does not load as an image: the file is cut short in chunk IDAT "
     "(Pic_Enabled in [Button_1])"},
    // What the program's own decoder declines is an error too.
    {"PNG far over the pixel budget",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngOf(65535, 65535, 2, "")); }, kMenu,
     "button.png", "error",
     "picture res\\button.png does not load as an image: its header gives 65535 x 65535 pixels, "
     "more than the 16777216 a picture may have (Pic_Enabled in [Button_1])"},
    {"PNG with too little image data",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngOf(1000, 1000, 2, "")); }, kMenu,
     "button.png", "error",
     "picture res\\button.png does not load as an image: its image data are damaged or do not "
     "fill its rows exactly (Pic_Enabled in [Button_1])"},
    {"PNG row of an unknown filter type",
     [](TempCd& cd) {
       // A row of two RGB pixels is one filter byte and 6 sample bytes, so 7 bytes fill the
       // picture exactly and the filter type is all that is wrong. PNG defines the types 0 to 4,
       // and this row has 7.
       cd.Write("res/button.png", test::PngOf(2, 1, 2, std::string("\x07\1\2\3\4\5\6", 7)));
     },
     kMenu, "button.png", "error",
     "picture res\\button.png does not load as an image: a row has an unknown filter type "
     "(Pic_Enabled in [Button_1])"},
    {"palette PNG without a palette",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngOf(2, 1, 3, std::string(3, '\0'))); },
     kMenu, "button.png", "error",
     "picture res\\button.png does not load as an image: it has palette colours but no palette "
     "(PLTE) before its image data (Pic_Enabled in [Button_1])"},
    // A number the program cannot hold: it ignores the line and logs so.
    {"dialog width out of range", Edit(kMenu, "Width=8520", "Width=2147483648"), kMenu,
     "Width=2147483648", "error",
     "Width in [Dialog_1]: \"2147483648\" is out of range for the program, which ignores the "
     "line"},
    {"element place out of range", Edit(kMenu, "Left=2880", "Left=1e39"), kMenu, "Left=1e39",
     "error",
     "Left in [Button_1]: \"1e39\" is out of range for the program, which ignores the line"},
    {"section head of no kind", Edit(kMenu, "[BKImage]", "[Background]"), kMenu, "[Background]",
     "error",
     "section head [Background] holds none of Dialog, Button, Label, Picture, Checkbox, BKImage: "
     "the program stops at it with \"Syntax error(s) in\" the file"},
    {"key in the wrong letter case", Edit(kMenu, "Caption=Drivers", "caption=Drivers"), kMenu,
     "caption=", "error",
     "unknown key \"caption\" in [Label_1], did you mean \"Caption\"? (letter case counts) The "
     "line is ignored"},
    {"key one letter off", Edit(kMenu, "FontBold=1", "FontBld=1"), kMenu, "FontBld", "error",
     "unknown key \"FontBld\" in [Label_1], did you mean \"FontBold\"? The line is ignored"},
    {"key with a blank before =", Edit(kMenu, "Caption=Drivers", "Caption =Drivers"), kMenu,
     "Caption =", "error",
     "unknown key \"Caption \" in [Label_1], did you mean \"Caption\"? (the blank before \"=\" is "
     "part of the key) The line is ignored"},
    {"key of another section kind",
     Edit(kMenu, "Pic_MouseOver=res\\hover.jpg", "PicFile=res\\hover.jpg"), kMenu,
     "PicFile=res\\hover", "warning",
     "\"PicFile\" is a key of Picture sections, not of Button sections: the line in "
     "[Button_1] is ignored"},
    {"OS tag that names no OS code",
     Edit(kMenu, "Caption=[WIN7]Drivers for Windows 7", "Caption=[WIN 7]Drivers for Windows 7"),
     kMenu, "[WIN 7]", "error",
     "Caption in [Dialog_1]: the value holds \"[\", so it counts as OS-tagged, and [WIN 7] names "
     "no OS code: the line is never used"},
    {"tag not at the start of a value", Edit(kMenu, "Caption=Drivers", "Caption=Drivers [WIN7]"),
     kMenu, "Drivers [WIN7]", "warning",
     "Caption in [Label_1] is OS-tagged only when its value begins with \"[\": \"[WIN7]\" stays "
     "part of the value on every system"},
    {"tag on a key without tags",
     [](TempCd& cd) {
       // The caption goes into [Button_1], the one section of the clean menu with Visible=True.
       // The second Replace reaches the same button, because its "Width=615" comes first in the
       // file.
       Replace(cd, kMenu, "Enabled=1\nVisible=True",
               "Enabled=1\nCaption=[WIN7]Install\nVisible=True");
       // A button wide enough for the caption as it shows.
       Replace(cd, kMenu, "Width=615", "Width=1215");
     },
     kMenu, "[WIN7]Install", "warning",
     "Caption in [Button_1] takes no OS tag: \"[WIN7]\" stays part of the value on every system"},
    {"SupportOS word that names no OS code",
     Edit(kMenu, "Caption=Drivers\nSupportOS=WINXP,WIN7,WIN10",
          "Caption=Drivers\nSupportOS=WINXP,WIN7,WIN10,WINDOWS11"),
     kMenu, "WINDOWS11", "error", "SupportOS word \"WINDOWS11\" in [Label_1] names no OS code"},
    {"SupportOS that admits more than it names",
     Edit(kMenu, "Caption=Drivers\nSupportOS=WINXP,WIN7,WIN10",
          "Caption=Drivers\nSupportOS=WINXP,WIN7,WIN10,WIN2K8R2"),
     kMenu, "WIN2K8R2", "warning",
     "SupportOS of [Label_1] also admits WIN2K, WIN2K8, which it does not name (OS codes are found "
     "as substrings; later sections with the same list are not reported again)"},
    {"model list that admits more than it names",
     Edit(kMaster, "SupportMBModel=K4TM6", "SupportMBModel=AK4TM6"), kMaster, "AK4TM6", "warning",
     "SupportMBModel of [Chipset_1] also admits the board K4TM6 (menu_64.ini:4): a model matches "
     "every entry that ends with it"},
    {"dialog that no row reaches",
     Edit(kMenu, "[Button_1]",
          "[Dialog_2]\nSupportOS=WIN7\nSupportMBModel=K4TM6\nWidth=8520\nHeight=6480\n"
          "[Button_1]"),
     kMenu, "[Dialog_2]", "warning",
     "no OS code and board reach [Dialog_2]: an earlier dialog always fits first, or none of its "
     "systems, boards and registry conditions can fit"},
    {"element that never shows",
     Edit(kMenu, "Caption=Drivers\nSupportOS=WINXP,WIN7,WIN10\nEnabled=1\nVisible=1",
          "Caption=Drivers\nSupportOS=WINXP,WIN7,WIN10\nEnabled=1\nVisible=0"),
     kMenu, "[Label_1]", "warning",
     "[Label_1] never shows on any OS code and board: it needs Visible=1 (or True), and its "
     "SupportOS, model list and registry conditions must fit a row"},
    {"element outside the client area", Edit(kMenu, "Top=3120", "Top=6000"), kMenu, "[Button_4]",
     "warning",
     "[Button_4] at 2880,6000 size 615x615 twips reaches outside the client area of [Dialog_1] "
     "(8430x6105 twips)"},
    {"unknown RegHkey", Edit(kMenu, "RegHkey=&H80000002", "RegHkey=HKEY_LOCAL_MACHINE"), kMenu,
     "RegHkey=HKEY", "error",
     "RegHkey in [Dialog_1]: unknown RegHkey \"HKEY_LOCAL_MACHINE\": hives are numbers, such as "
     "&H80000002 for HKEY_LOCAL_MACHINE"},
    {"RegHkey number of no hive", Edit(kMenu, "State1_RegHkey=&H80000001", "State1_RegHkey=2"),
     kMenu, "State1_RegHkey=2", "error",
     "State1_RegHkey in [Button_3]: 2 names no registry hive (HKEY_LOCAL_MACHINE is &H80000002, "
     "HKEY_CURRENT_USER &H80000001)"},
    {"{ZIP} without its slash",
     Edit(kMenu, "ActionFile=drivers\\lan\\{ZIP}/lan.zip", "ActionFile=drivers\\lan\\{ZIP}lan.zip"),
     kMenu, "{ZIP}lan", "error",
     "ActionFile in [Button_2]: {ZIP} without its \"/\": write the folder, {ZIP}, \"/\" and the "
     "archive, as drivers\\lan\\{ZIP}/lan.zip"},
    {"archive missing behind {ZIP}", [](TempCd& cd) { cd.Remove("drivers/lan/lan.zip"); }, kMenu,
     "{ZIP}", "error", "missing archive drivers\\lan\\lan.zip (ActionFile in [Button_2])"},
    {"remote reference to another host",
     Edit(kMenu, "ActionFile=ftp.quentarbix.com/driver/raid.zip",
          "ActionFile=ftp.quentarbix.net/driver/raid.zip"),
     kMenu, "quentarbix.net", "error",
     "ActionFile in [Button_3]: remote reference to host ftp.quentarbix.net, not the download host "
     "ftp.quentarbix.com: the value names a file on the CD"},
    {"download host in other letter case",
     Edit(kMenu, "ActionFile=ftp.quentarbix.com/driver/raid.zip",
          "ActionFile=FTP.Quentarbix.com/driver/raid.zip"),
     kMenu, "FTP.Quentarbix", "error",
     "ActionFile in [Button_3]: the download host is recognised only as written, "
     "\"ftp.quentarbix.com\"; this value names a file on the CD"},
    {"chipset menu file missing", Edit(kMaster, "RUN=menu_64.ini", "RUN=menu64.ini"), kMaster,
     "RUN=", "error", "missing file menu64.ini (RUN in [Chipset_1])"},
    {"chipset readme missing", [](TempCd& cd) { cd.Remove("readme.txt"); }, kMaster,
     "README=", "error", "missing file readme.txt (README in [Chipset_1])"},
    {"licence missing", [](TempCd& cd) { cd.Remove("licence.txt"); }, kMaster, "[Quentarbix",
     "error",
     "missing file licence.txt: the agreement cannot be shown, so the program ends after choosing "
     "a chipset"},
    {"master file header", Edit(kMaster, "utility ini file]", "utility INI file]"), kMaster,
     "[Quentarbix", "error",
     "the first line must be exactly \"[Quentarbix motherboards Setup CD autorun utility ini "
     "file]\" (or its -DEBUG form): the program ends with \"This is not a Quentarbix MB.\""},
    {"lines ended by LF alone",
     [](TempCd& cd) {
       std::string text = cd.Read(kMenu), lf;
       for (char ch : text) {
         if (ch != '\r') lf += ch;
       }
       cd.Write(kMenu, lf);
     },
     kMenu, "[Dialog_1]", "error",
     "the lines end with LF alone: the readers end lines at CR or CR LF only and see the whole "
     "file as one line"},
    {"UTF-16 file",
     [](TempCd& cd) {
       // These two bytes are the byte order mark of little-endian UTF-16. They are also the needle
       // of this row, since "[Dialog_1]" no longer stands in the file as adjacent bytes.
       std::string text = cd.Read(kMenu), utf16 = "\xFF\xFE";
       // The menu is plain ASCII, so a zero byte after each character is all that UTF-16 needs.
       // The braces make a string of exactly these two characters, where parentheses would be read
       // as a count and a character.
       for (char ch : text) utf16 += std::string{ch, '\0'};
       cd.Write(kMenu, utf16);
     },
     kMenu, "\xFF\xFE", "error",
     "the file is UTF-16 text (it begins with a byte order mark): the readers take ANSI text "
     "only and read it as garbage; save it as ANSI"},
    {"switch word that reads false", Edit(kMenu, "FontBold=1", "FontBold=true"), kMenu, "FontBold",
     "warning",
     "FontBold in [Label_1]: \"true\" reads as false; switches take a number or the exact word "
     "True"},
    {"action kind in the wrong letter case", Edit(kMenu, "ActionType=HTM", "ActionType=htm"), kMenu,
     "ActionType=htm", "error",
     "ActionType in [Picture_1]: \"htm\" runs nothing; Picture actions are EXE, HTM, DOC (letter "
     "case counts)"},
    // Notes: what the CD cannot do, not a mistake; the lint still passes.
    {"EXE item without QuietArgs", Edit(kMenu, "QuietArgs=/s /v\"/qn\"\n", ""), kMenu, "[Button_1]",
     "note", "[Button_1] has no QuietArgs: it cannot be installed with /quiet"},
    {"EXE archive item without QuietArgs", Edit(kMenu, "QuietArgs=/S\n", ""), kMenu, "[Button_2]",
     "note", "[Button_2] has no QuietArgs: it cannot be installed with /quiet"},
    {"EXE picture without QuietArgs",
     Edit(kMenu, "ActionType=HTM\nActionFile=docs\\index.htm",
          "ActionType=EXE\nActionFile=drivers\\setup.exe"),
     kMenu, "[Picture_1]", "note",
     "[Picture_1] has no QuietArgs: it cannot be installed with /quiet"},
    {"QuietArgs on a page",
     Edit(kMenu, "ActionFile=docs\\index.htm", "ActionFile=docs\\index.htm\nQuietArgs=/passive"),
     kMenu, "QuietArgs=/passive", "warning",
     "QuietArgs in [Picture_1] has no effect: only EXE items take it (an MSI item installs with "
     "/qn /norestart, pages and documents are not installed)"},
    {"DetectInf missing",
     Edit(kMenu, "DetectInf=drivers\\lan\\lan.inf", "DetectInf=drivers\\lan\\lan2.inf"), kMenu,
     "lan2.inf", "error", "missing file drivers\\lan\\lan2.inf (DetectInf in [Button_2])"},
    {"DetectInf without DriverVer",
     Edit("drivers/lan/lan.inf", "DriverVer=06/21/2024,12.19.1.37", "Class=Net"), kMenu,
     "DetectInf=", "error",
     "drivers\\lan\\lan.inf has no DriverVer in [Version]: the state would always be unknown "
     "(DetectInf in [Button_2])"},
    {"DetectInf without a version in DriverVer",
     Edit("drivers/lan/lan.inf", "DriverVer=06/21/2024,12.19.1.37", "DriverVer=06/21/2024"), kMenu,
     "DetectInf=", "error",
     "drivers\\lan\\lan.inf: DriverVer gives a date but no version: installed drivers cannot be "
     "compared (DetectInf in [Button_2])"},
    {"DetectInf with 32-bit models only", Edit("drivers/lan/lan.inf", ",NTamd64", ""), kMenu,
     "DetectInf=", "warning",
     "drivers\\lan\\lan.inf has no model for 64-bit Windows (NTamd64): the state there is always "
     "\"no device\" (DetectInf in [Button_2])"},
    {"download without a pin",
     Edit(kMenu, "ActionSha256=0b3a8c4e1d7f9a2b5c6e8d0f1a3b5c7d9e1f3a5b7c9d1e3f5a7b9c1d3e5f7a9b\n",
          ""),
     kMenu, "ActionFile=ftp.quentarbix.com/driver/raid.zip", "warning",
     "[Button_3] runs a downloaded program unchecked: give it ActionSha256 or ActionSigner (see "
     "Pinning what the menu runs)"},
    {"signer pin on a page",
     Edit(kMenu, "ActionFile=docs\\index.htm",
          "ActionFile=docs\\index.htm\nActionSigner=A9993E364706816ABA3E25717850C26C9CD0D89D"),
     kMenu, "ActionSigner=", "error",
     "ActionSigner in [Picture_1] refuses every click of a page or document: only programs and "
     "packages carry signatures"},
    {"signer pin that is no thumbprint",
     Edit(kMenu, "ActionSha256=0b3a",
          "ActionSigner=A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 "
          "D8\nActionSha256=0b3a"),
     kMenu, "ActionSigner=", "error",
     "ActionSigner in [Button_3]: \"A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8\" is "
     "not a "
     "certificate thumbprint (40 hex digits): the action is refused"},
    {"pin one digit short",
     Edit(kMenu, "ActionSha256=0b3a8c4e1d7f9a2b5c6e8d0f1a3b5c7d9e1f3a5b7c9d1e3f5a7b9c1d3e5f7a9b",
          "ActionSha256=0b3a8c4e1d7f9a2b5c6e8d0f1a3b5c7d9e1f3a5b7c9d1e3f5a7b9c1d3e5f7a9"),
     kMenu, "ActionSha256=0b3a", "error",
     "ActionSha256 in [Button_3]: "
     "\"0b3a8c4e1d7f9a2b5c6e8d0f1a3b5c7d9e1f3a5b7c9d1e3f5a7b9c1d3e5f7a9\" "
     "is not a SHA-256 digest (64 hex digits): the action is refused"},
    {"pin that is no hex", Edit(kMenu, "ActionSha256=0b3a", "ActionSha256=[WIN10]zb3a"), kMenu,
     "ActionSha256=[WIN10]", "error",
     "ActionSha256 in [Button_3]: "
     "\"zb3a8c4e1d7f9a2b5c6e8d0f1a3b5c7d9e1f3a5b7c9d1e3f5a7b9c1d3e5f7a9b\" "
     "is not a SHA-256 digest (64 hex digits): the action is refused"},
    {"CD archive that differs from its pin",
     [](TempCd& cd) { cd.Write("drivers/lan/lan.zip", "PK\x03\x04"); }, kMenu, "ActionSha256=FCAB",
     "error",
     "ActionSha256 in [Button_2] does not match drivers\\lan\\lan.zip on the CD (its SHA-256 is "
     "8dcc7e601606217f3b754766511182a916b17e9a26a94c9d887104eba92e9bb2): the click is refused"},
    // A start-at-logon program that WIN7 and WIN8 have no way to start.
    {"logon program other than the task's without Run_RegHkey",
     Edit(kMenu, "State1_RegSubkey=StartAtLogon",
          "State1_RegSubkey=StartAtLogon\nRun_RegKey="
          "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\n"
          "Run_RegSubkey=Setup\nRun_RegValue=drivers\\setup.exe"),
     kMenu, "Run_RegValue=", "warning",
     "Run_RegValue in [Checkbox_1]: on WIN7 a tick starts drivers\\setup.exe at no logon: without "
     "Run_RegHkey these systems make a scheduled task for Vantrel_64.exe only; give Run_RegHkey "
     "(such as &H80000002) to use the Run key there too"},
    // Text files the program shows as they are.
    {"licence with LF-only lines", [](TempCd& cd) { cd.Write("licence.txt", "Licence\nTerms\n"); },
     kMaster, "[Quentarbix", "warning",
     "licence.txt: the lines end with LF alone: the agreement window shows the licence as one "
     "run-on line; save it with CR LF line ends"},
    {"readme with LF-only lines", [](TempCd& cd) { cd.Write("readme.txt", "Read me\nNow\n"); },
     kMaster, "README=", "warning",
     "readme.txt: the lines end with LF alone: Notepad before Windows 10 shows the readme as one "
     "line; save it with CR LF line ends"},
    {"window icon not square", [](TempCd& cd) { cd.Write("res/menu.ico", test::PngImage(32, 16)); },
     kMenu, "Icon=", "warning",
     "Icon picture res\\menu.ico is 32x16 pixels: window icons are square, so Windows squeezes "
     "it; use a square picture (an ICO file, or a 32x32 or 48x48 PNG) (Icon in [Dialog_1])"},
    {"16-bit PNG",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngForGdiplus(41, 41, "16-bit")); }, kMenu,
     "button.png", "warning",
     "picture res\\button.png has 16 bits per sample: only GDI+ loads it, slower, and where GDI+ "
     "is missing (Windows 2000 without it) it is not shown; convert it with \"convert "
     "res/button.png -depth 8 -interlace none -strip PNG32:res/button.png\" (Pic_Enabled in "
     "[Button_1])"},
    {"interlaced PNG",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngForGdiplus(41, 41, "interlaced")); },
     kMenu, "button.png", "warning",
     "picture res\\button.png has interlacing: only GDI+ loads it, slower, and where GDI+ is "
     "missing (Windows 2000 without it) it is not shown; convert it with \"convert res/button.png "
     "-depth 8 -interlace none -strip PNG32:res/button.png\" (Pic_Enabled in [Button_1])"},
    {"PNG with a colour profile",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngForGdiplus(41, 41, "iCCP")); }, kMenu,
     "button.png", "warning",
     "picture res\\button.png has a colour profile (iCCP): only GDI+ loads it, slower, and where "
     "GDI+ is missing (Windows 2000 without it) it is not shown; convert it with \"convert "
     "res/button.png -depth 8 -interlace none -strip PNG32:res/button.png\" (Pic_Enabled in "
     "[Button_1])"},
    {"PNG with a gamma of 1.0",
     [](TempCd& cd) { cd.Write("res/button.png", test::PngForGdiplus(41, 41, "gAMA")); }, kMenu,
     "button.png", "warning",
     "picture res\\button.png has a gamma (gAMA) other than 1/2.2: only GDI+ loads it, slower, "
     "and where GDI+ is missing (Windows 2000 without it) it is not shown; convert it with "
     "\"convert res/button.png -depth 8 -interlace none -strip PNG32:res/button.png\" "
     "(Pic_Enabled in [Button_1])"},
    {"DetectMsi that is no package",
     [](TempCd& cd) {
       // The clean menu has no DetectMsi, so the key is added behind the QuietArgs line of
       // [Button_1], and the finding names that section.
       Replace(cd, kMenu, "QuietArgs=/s /v\"/qn\"",
               "QuietArgs=/s /v\"/qn\"\nDetectMsi=drivers\\agent.msi");
       // The file is there but holds no package, so the finding is about its content and not about
       // a missing file.
       cd.Write("drivers/agent.msi", "MZ not a package");
     },
     kMenu, "DetectMsi=", "error",
     "drivers\\agent.msi cannot be read as a Windows Installer package: it is no Windows "
     "Installer package (libmsi cannot open it); the state would always be unknown (DetectMsi in "
     "[Button_1])"},
    {"missing folder for Explorer",
     Edit(kMenu, "ActionFile=explorer drivers", "ActionFile=explorer tools"), kMenu,
     "explorer tools", "error", "missing folder tools for Explorer (ActionFile in [Button_4])"},
};

// Holds no state: each row runs as a test of its own, on its own TempCd, so one failing row does
// not hide the others.
class LintRule : public testing::TestWithParam<RuleCase> {};

// The path all rows share: write the clean CD, apply the change, work out the expected line from
// the changed file, then lint and compare.
TEST_P(LintRule, ShowsExactlyItsFinding) {
  const RuleCase& c = GetParam();
  TempCd cd;
  WriteClean(cd);
  c.change(cd);
  // Taken after the change, because the change may be what puts the needle into the file or moves
  // it to another line.
  int line = *c.needle ? LineOf(cd, c.file, c.needle) : 0;
  // Ends the test with the needle in its report when the text is not there, before an expected
  // line with a useless number is compared.
  ASSERT_GT(line, 0) << c.needle;
  // Builds the form PrintFindings writes: file, line, severity, message. For the first row this is
  // "menu_64.ini:18: error: missing file drivers\install.exe -s (ActionFile in [Button_1])" and a
  // line end.
  std::string expected = std::string(c.file) + ":" + std::to_string(line) + ": " + c.severity +
                         ": " + c.message + "\n";
  int status = -1;
  // The whole output has to equal this single line, so a side effect of the change, such as a
  // second warning, fails the row too.
  EXPECT_EQ(Lint(cd, &status), expected);
  // Errors alone make the status 1. A CD with just a warning or a note still gives 0.
  EXPECT_EQ(status, std::string(c.severity) == "error" ? 1 : 0);
}

// Registers the rows as tests and gives each a readable name in place of its index, so that a
// single row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, LintRule, testing::ValuesIn(kRuleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                           // GoogleTest takes letters, digits and underscores in such a name, and
                           // it must be unique in the suite. "missing picture" becomes
                           // "missing_picture", and "{ZIP} without its slash" becomes
                           // "_ZIP__without_its_slash".
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// Past a section head of no known kind the program stops; lint still checks
// the sections after it and marks what it finds there as not reached until
// that head is fixed. Each case adds one mistake behind such a head.
struct BehindHeadCase {
  // Printed when a case fails, since these cases share one test and have no test names of their
  // own.
  const char* name;
  // Must first occur behind the place where the bad head goes in, just before [Button_4]. An edit
  // further up would give a finding without the mark.
  const char* find;
  const char* replace;
  // Looked up after both edits, so the line number counts the two lines inserted above it.
  const char* needle;
  // The file and line in front of it and the mark behind it are added by the test, as they depend
  // on where the lines end up.
  const char* finding;  // "severity: message" without the mark
};

// The three cases lie in [Button_4], [Label_1] and [Picture_1], all behind the inserted head. In
// the first the button's lower edge moves to 6000 + 615 = 6615 twips, past the client height of
// 6105; at 3120 it ends at 3735 and fits.
const BehindHeadCase kBehindHeadCases[] = {
    {"element outside its dialog", "Top=3120", "Top=6000", "[Button_4]",
     "warning: [Button_4] at 2880,6000 size 615x615 twips reaches outside the client area of "
     "[Dialog_1] (8430x6105 twips)"},
    {"unknown key", "Caption=Drivers", "Capton=Drivers", "Capton",
     "error: unknown key \"Capton\" in [Label_1], did you mean \"Caption\"? The line is ignored"},
    {"missing file", "ActionFile=docs\\index.htm", "ActionFile=docs\\indx.htm", "indx.htm",
     "error: missing file docs\\indx.htm (ActionFile in [Picture_1])"},
};

// Runs the cases in a loop with a new CD each time. EXPECT lets the loop go on after a mismatch,
// so one run shows all the cases that fail.
TEST(LintBehindABadHead, ChecksTheSectionsAfterItAndMarksTheirFindings) {
  for (const BehindHeadCase& c : kBehindHeadCases) {
    TempCd cd;
    WriteClean(cd);
    Replace(cd, kMenu, "[Button_4]", "[Extras]\nNote=1\n[Button_4]");
    // Comes second so that the edit falls into a file that already has the bad head. Both line
    // numbers are read after it.
    Replace(cd, kMenu, c.find, c.replace);
    // Used twice below: as the line of the head's own finding and inside the mark on the finding
    // behind it.
    const int head = LineOf(cd, kMenu, "[Extras]");
    const std::string prefix = std::string(kMenu) + ":";
    std::string expected =
        prefix + std::to_string(head) +
        ": error: section head [Extras] holds none of Dialog, Button, Label, Picture, Checkbox, "
        "BKImage: the program stops at it with \"Syntax error(s) in\" the file\n" +
        prefix + std::to_string(LineOf(cd, kMenu, c.needle)) + ": " + c.finding +
        " (not reached until the section head [Extras] at line " + std::to_string(head) +
        " is fixed)\n";
    // The case name goes into the failure message, as nothing else there tells which turn of the
    // loop went wrong.
    EXPECT_EQ(Lint(cd), expected) << c.name;
  }
}

// A package wixl builds is read: no finding; without its ProductCode it is
// an error.
TEST(LintPackages, AReadablePackageGivesNoFindingOneWithoutProductCodeAnError) {
  TempCd cd;
  WriteClean(cd);
  // The menu writes the path with a backslash, while the fixture call below gives the same file
  // with a slash, as the host's file system needs it.
  Replace(cd, kMenu, "QuietArgs=/s /v\"/qn\"", "QuietArgs=/s /v\"/qn\"\nDetectMsi=pkgs\\agent.msi");
  // Without the tool that builds the package there is nothing to read, so the test is skipped and
  // does not count as failed.
  if (!fixture::BuildAgentMsi(cd.root(), "pkgs/agent.msi", "2.1.0")) {
    GTEST_SKIP() << "no wixl";
  }
  // Shows first that the package is readable as built. Without this, the error further down could
  // have a cause other than the removed property.
  EXPECT_EQ(Lint(cd), "");
  // An ASSERT, because the last check means nothing if the property is still in the package.
  ASSERT_TRUE(fixture::RemoveProperty(cd.root() + "/pkgs/agent.msi", "ProductCode"));
  // The package still opens, so the reason given differs from that for a file that is no package,
  // though the rest of the message is the same.
  EXPECT_EQ(Lint(cd), std::string(kMenu) + ":" + std::to_string(LineOf(cd, kMenu, "DetectMsi=")) +
                          ": error: pkgs\\agent.msi cannot be read as a Windows Installer "
                          "package: it has no ProductCode in its Property table; the state "
                          "would always be unknown (DetectMsi in [Button_1])\n");
}

// The command the GDI+ warning gives makes a picture the program decodes
// itself: after it, the warning is gone.
TEST(LintPictures, TheConvertCommandOfTheWarningMakesAPlainPng) {
  // The shell's "command -v" ends with a status other than 0 when it finds no such program, and
  // the test is then skipped.
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick";
  TempCd cd;
  WriteClean(cd);
  // ImageMagick's own PNG of a gradient: 16 bits per sample.
  const std::string make =
      "cd '" + cd.root() + "' && convert -size 41x41 gradient:red-blue res/button.png";
  // The new picture takes the place of the clean button picture at the same 41x41 pixels, so its
  // size gives no reason for a finding.
  ASSERT_EQ(std::system(make.c_str()), 0);
  // Kept because the command to run is cut out of this very text, so the test tries what a user
  // would copy from the warning.
  const std::string before = Lint(cd);
  const std::string head = "convert it with \"";
  size_t at = before.find(head);
  // Stops with the full output when there is no warning, as there would then be no command to cut
  // out.
  ASSERT_NE(at, std::string::npos) << before;
  // Takes the text from behind the opening quote up to the next one. The command must therefore
  // hold no double quote itself, or it would be cut off there.
  const std::string command =
      before.substr(at + head.size(), before.find('"', at + head.size()) - at - head.size());
  // Runs in the CD's root, because the command names res/button.png relative to it. The picture is
  // converted in place.
  ASSERT_EQ(std::system(("cd '" + cd.root() + "' && " + command).c_str()), 0) << command;
  // An empty output says more than that the warning is gone: the converted picture brings no other
  // finding either.
  EXPECT_EQ(Lint(cd), "");
}

// The one label section too many, found where the program ends with it.
TEST(LintLimits, LabelSectionPastTheCountIsAnError) {
  TempCd cd;
  WriteClean(cd);
  // More copies of the clean CD's one label, which shows.
  std::string text = cd.Read(kMenu);
  // The label's section reaches from its own head to the head that follows it in the clean menu,
  // [Picture_1].
  size_t from = text.find("[Label_1]"), to = text.find("[Picture_1]");
  // Guards the subtraction in the next step. If the picture section ever moved in front of the
  // label, the length would wrap round to a huge number.
  ASSERT_LT(from, to);
  // 9 is the length of "[Label_1]". What remains starts with the line end of the head and ends
  // with that of the last key, so a new head can be put directly in front of it.
  const std::string keys = text.substr(from + 9, to - from - 9);
  std::string more;
  // The numbers 2 to 32768 add 32767 labels to the one already there. That makes 32768, one more
  // than a signed 16-bit count can hold.
  for (int n = 2; n <= 32768; ++n) more += "[Label_" + std::to_string(n) + "]" + keys;
  // The copies follow [BKImage], whose last line has its line end, so the first new head starts a
  // line of its own.
  cd.Write(kMenu, text + more);
  int status = -1;
  EXPECT_EQ(Lint(cd, &status),
            std::string(kMenu) + ":" + std::to_string(LineOf(cd, kMenu, "[Label_32768]")) +
                ": error: more than 32767 Label sections (the count is 16-bit): the program ends "
                "at it with error 6 (Overflow)\n");
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace cdcheck
