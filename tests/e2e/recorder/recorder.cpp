// A stand-in for programs the menu starts (explorer.exe, notepad.exe, a setup
// program): it appends its command line, in UTF-8, to "<its own name>.args"
// beside itself and ends. Copied onto a test CD under the name of the program
// to catch, it is found before the system's one. Wide-character calls
// throughout, so that it works in folders whose names the ANSI code page
// cannot hold and records such names as they are.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t module[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  std::wstring record(module, length);
  record = record.substr(0, record.find_last_of(L'.')) + L".args";
  HANDLE file = CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const wchar_t* command = GetCommandLineW();
  int size = WideCharToMultiByte(CP_UTF8, 0, command, -1, nullptr, 0, nullptr, nullptr);
  std::string line(size > 0 ? static_cast<size_t>(size) : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, command, -1, line.data(), size, nullptr, nullptr);
  line.resize(line.size() - 1);
  line += "\r\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
