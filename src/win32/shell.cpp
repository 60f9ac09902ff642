#include "win32/shell.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "win32/system_library.h"

namespace cdmenu::win32 {

std::intptr_t Win32Shell::FindProgramFor(const std::string& file, std::string* program) {
  static const auto find_executable =
      SystemFunction<decltype(&FindExecutableA)>("shell32.dll", "FindExecutableA");
  char buffer[MAX_PATH + 1] = {};  // the result buffer holds 255 characters and the zero
  if (!find_executable) {
    program->clear();
    return SE_ERR_NOASSOC;
  }
  HINSTANCE result = find_executable(file.c_str(), "", buffer);
  program->assign(buffer);
  return reinterpret_cast<std::intptr_t>(result);
}

std::intptr_t Win32Shell::Execute(platform::WindowHandle owner, const std::string& verb,
                                  const std::string& file, const std::string& parameters,
                                  int show) {
  static const auto shell_execute =
      SystemFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (!shell_execute) return SE_ERR_NOASSOC;
  HINSTANCE result = shell_execute(reinterpret_cast<HWND>(owner), verb.c_str(), file.c_str(),
                                   parameters.c_str(), "", show);
  return reinterpret_cast<std::intptr_t>(result);
}

}  // namespace cdmenu::win32
