#include "win32/shell.h"

#include <windows.h>
#include <shellapi.h>

namespace cdmenu::win32 {

std::intptr_t Win32Shell::FindProgramFor(const std::string& file, std::string* program) {
  char buffer[MAX_PATH + 1] = {};  // the result buffer holds 255 characters and the zero
  HINSTANCE result = FindExecutableA(file.c_str(), "", buffer);
  program->assign(buffer);
  return reinterpret_cast<std::intptr_t>(result);
}

std::intptr_t Win32Shell::Execute(platform::WindowHandle owner, const std::string& verb,
                                  const std::string& file, const std::string& parameters,
                                  int show) {
  HINSTANCE result = ShellExecuteA(reinterpret_cast<HWND>(owner), verb.c_str(), file.c_str(),
                                   parameters.c_str(), "", show);
  return reinterpret_cast<std::intptr_t>(result);
}

}  // namespace cdmenu::win32
