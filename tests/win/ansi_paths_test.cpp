// Folders whose names the ANSI code page (1252 under Wine's en_US) cannot
// hold: their '?' stand-ins, the true names put back at the system's calls,
// and the files, folders and programs reached through them.
#include "win32/ansi_paths.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/registry_access.h"
#include "win32/files.h"
#include "win32/folder_tree.h"
#include "win32/ini_check_dialog.h"
#include "win32/registry.h"
#include "win32/system.h"
#include "win32/unicode_files.h"
#include "wintest.h"

namespace {

using cdmenu::win32::AnsiPathOf;
using cdmenu::win32::StandIn;
using cdmenu::win32::WideText;
using cdmenu::win32::WithTrueNames;

// Passing -1 makes the conversion count the terminator, so size is one more than the text and the
// last resize drops it: "é" gives size 3 and a result of 2 bytes. If the conversion fails, size is
// 0, the buffer still holds one byte to drop and the result is empty.
std::string Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? static_cast<size_t>(size) : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

// The wide name goes in as a pointer range that ends before its terminator.
StandIn Folder(const char* ansi, const wchar_t* name) {
  return StandIn{ansi, WideText(name, name + wcslen(name))};
}

WT_TEST(AnsiPathsMarkEveryLostCharacterWithAQuestionMark) {
  struct Case {
    const wchar_t* path;
    const char* ansi;
    bool lost;
  };
  // The lost flag follows the characters and not the mere use of non-ASCII text: é is the single
  // byte E9 in code page 1252 and is kept, while each of the four characters of ユーザー becomes its
  // own '?'.
  const Case cases[] = {
      {L"C:\\plain\\Temp\\", "C:\\plain\\Temp\\", false},
      {L"C:\\Caf\u00e9", "C:\\Caf\xe9", false},           // the code page has é
      {L"C:\\\u0141ukasz", "C:\\?ukasz", true},           // no look-alike "L"
      {L"C:\\users\\ユーザー", "C:\\users\\????", true},  // one '?' a character
      {L"", "", false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so the check below also fails when AnsiPathOf
    // leaves the flag unwritten.
    bool lost = !c.lost;
    WT_CHECK_EQ(AnsiPathOf(c.path, wcslen(c.path), &lost), c.ansi);
    WT_CHECK_EQ(lost, c.lost);
  }
}

WT_TEST(TrueNamesReplaceWholeStandInsOnly) {
  // The third entry extends the second, so a text naming the inner folder must get both true
  // names, and one naming only the outer folder must keep its rest unchanged.
  const std::vector<StandIn> stand_ins = {
      Folder("C:\\users\\????\\Temp", L"C:\\users\\ユーザー\\Temp"),
      Folder("D:\\?ukasz", L"D:\\\u0141ukasz"),
      // a folder inside another whose name loses characters of its own
      Folder("D:\\?ukasz\\??", L"D:\\\u0141ukasz\\説明"),
  };
  struct Case {
    const char* text;
    const char* wide;  // UTF-8
  };
  const Case cases[] = {
      {"C:\\users\\????\\Temp", "C:\\users\\ユーザー\\Temp"},
      {"C:\\users\\????\\Temp\\pkg\\Setup.exe", "C:\\users\\ユーザー\\Temp\\pkg\\Setup.exe"},
      {"\"C:\\users\\????\\Temp\\a b.exe\" /? -q", "\"C:\\users\\ユーザー\\Temp\\a b.exe\" /? -q"},
      {"notepad D:\\?ukasz readme", "notepad D:\\\u0141ukasz readme"},
      {"D:\\?ukasz\\??\\x.txt", "D:\\\u0141ukasz\\説明\\x.txt"},
      {"D:\\?ukasz\\?\\x.txt", "D:\\\u0141ukasz\\?\\x.txt"},
      // a longer name that begins like a stand-in is another folder
      {"C:\\users\\????\\Temp2\\x", "C:\\users\\????\\Temp2\\x"},
      // the rest goes through the ANSI code page
      {"C:\\users\\????\\Temp\\Caf\xe9.txt", "C:\\users\\ユーザー\\Temp\\Café.txt"},
      {"C:\\plain\\x.ini", "C:\\plain\\x.ini"},
      {"", ""},
  };
  for (const Case& c : cases) WT_CHECK_EQ(Utf8(WithTrueNames(c.text, stand_ins).data()), c.wide);
}

// The process's temporary folder is "<scratch>\ユーザー\" while it lives.
class UserTemp {
 public:
  // Sets both variables because Windows looks at TMP before TEMP when asked for the temporary
  // folder. The old values are saved in that order, and the destructor relies on it.
  explicit UserTemp(const std::string& scratch) {
    folder_ = Wide(scratch) + L"\\ユーザー";
    CreateDirectoryW(folder_.c_str(), nullptr);
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
      wchar_t old[MAX_PATH] = {};
      DWORD length = GetEnvironmentVariableW(name, old, MAX_PATH);
      // An empty entry stands for a variable that was not set; the destructor then removes the
      // variable instead of setting it to an empty text.
      saved_.push_back(length > 0 && length < MAX_PATH ? std::wstring(old) : std::wstring());
      SetEnvironmentVariableW(name, folder_.c_str());
    }
  }
  // RemoveDirectoryW only removes an empty folder, so a test must delete what it put there before
  // this runs. Tests declare this object after their ScratchFolder, so it is destroyed first.
  ~UserTemp() {
    SetEnvironmentVariableW(L"TMP", saved_[0].empty() ? nullptr : saved_[0].c_str());
    SetEnvironmentVariableW(L"TEMP", saved_[1].empty() ? nullptr : saved_[1].c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  std::wstring folder() const { return folder_; }

 private:
  // One wide character per ANSI byte is room enough, and the final resize cuts the text to what
  // was really converted.
  static std::wstring Wide(const std::string& ansi) {
    std::wstring out(ansi.size(), L'\0');
    int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                   out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(size));
    return out;
  }
  std::wstring folder_;
  std::vector<std::wstring> saved_;
};

WT_TEST(TheLogAndUnpackedFilesReachATemporaryFolderOutsideTheCodePage) {
  wintest::ScratchFolder dir;
  UserTemp user(dir.path());
  cdmenu::win32::Win32System system;
  const std::string temp = system.TempPath(260);
  WT_CHECK_EQ(temp, dir.path() + "\\????\\");
  // A text of n characters needs n + 1 with its terminator, so a buffer of exactly temp.size() is
  // one too small and the answer is empty.
  WT_CHECK_EQ(system.TempPath(temp.size()), "");  // does not fit the buffer

  cdmenu::win32::Win32FileSystem files;
  auto log = files.OpenWrite(temp + "SETUP.LOG", cdmenu::platform::WriteMode::kAppend);
  WT_CHECK(log != nullptr);
  WT_CHECK(log && log->Write("\"a\"\r\n", 5));
  // Closes the log before it is looked up, copied and deleted below.
  log.reset();
  const std::wstring log_path = user.folder() + L"\\SETUP.LOG";
  WT_CHECK(GetFileAttributesW(log_path.c_str()) != INVALID_FILE_ATTRIBUTES);
  WT_CHECK(files.FileExists(temp + "SETUP.LOG"));
  WT_CHECK(files.CreateFolder(temp + "pkg"));
  WT_CHECK(files.FolderExists(temp + "pkg"));
  WT_CHECK(files.CopyFileTo(temp + "SETUP.LOG", temp + "pkg\\copy.txt") ==
           cdmenu::platform::CopyResult::kOk);
  cdmenu::platform::OpenResult result;
  auto copy = files.OpenRead(temp + "pkg\\copy.txt", &result);
  // Zero-filled and longer than the 5 bytes read, so the text is terminated for the comparison
  // below.
  char text[8] = {};
  WT_CHECK(copy && copy->Read(text, sizeof text) == 5);
  WT_CHECK_EQ(std::string(text), "\"a\"\r\n");
  copy.reset();

  // The zip extraction's UTF-8 names of the folder.
  cdmenu::win32::Win32UnicodeFiles unicode;
  std::string utf8;
  WT_CHECK(unicode.FromAnsi(temp + "pkg", &utf8));
  // 17 is the length in UTF-8 bytes: two backslashes, four characters of 3 bytes each and "pkg",
  // or 2 + 12 + 3.
  WT_CHECK_EQ(utf8.substr(utf8.size() - 17), "\\ユーザー\\pkg");
  WT_CHECK(unicode.Files().FolderExists(utf8));

  cdmenu::win32::Win32FolderTree folders;
  // Clearing the folder and then the log also leaves the folder empty for the UserTemp destructor.
  WT_CHECK(folders.RemoveTree(temp + "pkg"));
  WT_CHECK(!files.FolderExists(temp + "pkg"));
  WT_CHECK(files.RemoveFile(temp + "SETUP.LOG"));
  WT_CHECK(GetFileAttributesW(log_path.c_str()) == INVALID_FILE_ATTRIBUTES);
}

WT_TEST(QuestionMarksThatStandForNoFolderNameNothing) {
  wintest::ScratchFolder dir;
  UserTemp user(dir.path());
  cdmenu::win32::Win32FileSystem files;
  WT_CHECK(files.FolderExists(dir.path() + "\\????"));
  // One '?' too few, a character added and one '?' too many: none may be taken for the
  // four-character folder, and none may create a folder.
  for (const char* name : {"\\???", "\\????2", "\\?????"}) {
    WT_CHECK(!files.FolderExists(dir.path() + name));
    WT_CHECK(!files.CreateFolder(dir.path() + name));
  }
}

WT_TEST(TheCheckingWindowListsSuchAFolder) {
  wintest::ScratchFolder dir;
  UserTemp user(dir.path());
  const std::wstring file = user.folder() + L"\\a.ini";
  // Only an empty file is needed, made by its true name; the handle is closed at once.
  CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  cdmenu::win32::Win32IniCheckView view(GetModuleHandleA(nullptr));
  view.ShowFiles(cdmenu::win32::Win32System().TempPath(260), "*.ini");
  WT_CHECK_EQ(view.File1().Count(), 1);
  DeleteFileW(file.c_str());
}

// The command is built from the '?' text but must be stored with the real characters, since the
// '?' form would name no folder for whoever reads the value later.
WT_TEST(RegistryTextsNamingSuchAFolderKeepItsTrueName) {
  wintest::ScratchFolder dir;
  UserTemp user(dir.path());
  cdmenu::win32::Win32System system;
  const std::string command = "\"" + system.TempPath(260) + "tool.exe\" /q";
  cdmenu::win32::Win32Registry registry;
  cdmenu::RegistryAccess access(registry);
  constexpr char kKey[] = "SOFTWARE\\cdmenu-wintest-names";
  WT_CHECK(access.SetRegString(kKey, "Run", command, cdmenu::platform::kHkeyCurrentUser));
  wchar_t stored[MAX_PATH] = {};
  // RegGetValueW counts bytes, not characters, so the whole array size is right here.
  DWORD size = sizeof stored;
  // The wide key name repeats kKey and must change together with it.
  WT_CHECK_EQ(RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\cdmenu-wintest-names", L"Run",
                           RRF_RT_REG_SZ, nullptr, stored, &size),
              ERROR_SUCCESS);
  WT_CHECK(std::wstring(stored) == L"\"" + user.folder() + L"\\tool.exe\" /q");
  // Removes the key from the user's real registry, which the scratch folder does not cover.
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

}  // namespace
