// A stand-in setup program for the e2e tests: it appends a record of how it
// was started (command line, each argument on a line of its own, working
// folder, own path) to the file named by the environment variable
// CDMENU_SETUP_RECORD, or to "<its own name>.record" beside itself, and ends.
// Placed on a test CD or inside a test archive as Setup.exe or another name.
// Its exit code is the number in "<its own name>.exitcode" beside itself, 0
// without that file.
#include <windows.h>
// CommandLineToArgvW: left out of windows.h under WIN32_LEAN_AND_MEAN.
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "win32/ansi_text.h"

using cdmenu::win32::AnsiText;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char module[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1;
  std::string self(module, length);

  char target[MAX_PATH];
  DWORD named = GetEnvironmentVariableA("CDMENU_SETUP_RECORD", target, MAX_PATH);
  std::string record = named > 0 && named < MAX_PATH
                           ? std::string(target, named)
                           : self.substr(0, self.find_last_of('.')) + ".record";

  std::string text = "program: " + self + "\r\ncommand line: " + GetCommandLineA() + "\r\n";
  int count = 0;
  if (LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) text += "argument: " + AnsiText(args[i]) + "\r\n";
    LocalFree(args);
  }
  char folder[MAX_PATH];
  DWORD folder_length = GetCurrentDirectoryA(MAX_PATH, folder);
  text += "folder: " + std::string(folder, folder_length < MAX_PATH ? folder_length : 0) + "\r\n";
  text += "end\r\n";

  HANDLE file = CreateFileA(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);

  const std::string code_file = self.substr(0, self.find_last_of('.')) + ".exitcode";
  HANDLE codes = CreateFileA(code_file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (codes == INVALID_HANDLE_VALUE) return 0;
  char digits[16] = {};
  DWORD read = 0;
  ReadFile(codes, digits, sizeof digits - 1, &read, nullptr);
  CloseHandle(codes);
  return static_cast<int>(strtoul(digits, nullptr, 10));
}
