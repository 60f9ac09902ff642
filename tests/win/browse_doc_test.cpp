// BrowseDoc against Wine's real shell associations: ".ini" opens in Notepad
// (Wine maps no ".txt" here), an unknown extension has no program.
#include "actions/browse_doc.h"

#include <windows.h>
// after windows.h
#include <tlhelp32.h>

#include <fstream>
#include <vector>

#include "win32/files.h"
#include "win32/handles.h"
#include "win32/shell.h"
#include "win32/system.h"
#include "wintest.h"

namespace {

using cdmenu::win32::UniqueHandle;

// Ids of the running processes of this program file that this process started.
std::vector<DWORD> ChildrenNamed(const char* exe_name) {
  std::vector<DWORD> ids;
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return ids;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID == GetCurrentProcessId() &&
        lstrcmpiA(entry.szExeFile, exe_name) == 0) {
      ids.push_back(entry.th32ProcessID);
    }
  }
  return ids;
}

// Ends every such child when the test is over, whatever its outcome.
class ChildReaper {
 public:
  explicit ChildReaper(const char* exe_name) : exe_name_(exe_name) {}
  ~ChildReaper() { EndAll(); }
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;

  // Terminates the children and waits until they are gone; returns how many
  // there were.
  size_t EndAll() {
    std::vector<DWORD> ids = ChildrenNamed(exe_name_);
    for (DWORD id : ids) {
      UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
      if (!process) continue;
      TerminateProcess(process.get(), 0);
      WaitForSingleObject(process.get(), 10000);
    }
    return ids.size();
  }

 private:
  const char* exe_name_;
};

struct CaptionSearch {
  DWORD process_id;
  std::string caption;
};

BOOL CALLBACK FindCaption(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<CaptionSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->process_id || GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  char caption[256] = {};
  GetWindowTextA(window, caption, sizeof caption);
  search->caption = caption;
  return FALSE;
}

// The caption of the main window of a process, once it waits for input.
std::string MainWindowCaption(DWORD process_id) {
  UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process_id));
  if (!process || WaitForInputIdle(process.get(), 15000) != 0) return std::string();
  CaptionSearch search{process_id, std::string()};
  EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&search));
  return search.caption;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct Services {
  cdmenu::win32::Win32Shell shell;
  cdmenu::win32::Win32FileSystem files;
  cdmenu::win32::Win32System system;

  int16_t Browse(const std::string& extension, const std::string& document) {
    return cdmenu::BrowseDoc(0, extension, document, shell, files, system);
  }
  std::string Probe(const std::string& extension) {
    return cdmenu::BrowseDocProbePath(system, extension);
  }
};

WT_TEST(BrowseDocOpensAnIniFileInNotepad) {
  wintest::ScratchFolder dir;
  std::string document = dir.path() + "\\read me.ini";
  std::ofstream(document) << "[cdmenu]\r\n";
  ChildReaper reaper("notepad.exe");
  Services services;
  std::string probe = services.Probe("ini");
  WT_CHECK(probe.find("\\temphtm.ini") != std::string::npos);
  WT_CHECK(probe.rfind("C:\\temphtm", 0) != 0);
  WT_CHECK_EQ(services.Browse("ini", document), 0);
  WT_CHECK(!Exists(probe));
  std::vector<DWORD> notepads = ChildrenNamed("notepad.exe");
  WT_CHECK_EQ(notepads.size(), 1u);
  // Notepad got the document: its window names the file.
  if (!notepads.empty()) WT_CHECK_EQ(MainWindowCaption(notepads[0]), "read me.ini - Notepad");
  WT_CHECK_EQ(reaper.EndAll(), 1u);
  WT_CHECK(ChildrenNamed("notepad.exe").empty());
}

WT_TEST(BrowseDocFindsNoProgramForAnUnknownExtension) {
  ChildReaper reaper("notepad.exe");
  Services services;
  std::string probe = services.Probe("zzq");
  WT_CHECK_EQ(services.Browse("zzq", "C:\\nowhere\\notes.zzq"), -1);
  WT_CHECK(!Exists(probe));
  WT_CHECK_EQ(reaper.EndAll(), 0u);
}

}  // namespace
