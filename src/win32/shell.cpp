/*
 * Asks the shell library which program opens a file, and has it open, print or run one. Both
 * methods first test their texts with TrueName: a text with a true name goes through the
 * wide-character function, the rest through the ANSI one. Each function is looked up once, on the
 * first call that needs it, and kept in a local static. Results are the shell's own numbers, where
 * only a value above 32 means success.
 */
#include "win32/shell.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cwchar>

#include "win32/ansi_paths.h"
#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

// A file in a folder whose name the ANSI code page cannot hold, through the
// wide-character call; the program's path in *program as ansi_paths.h says.
std::intptr_t FindProgramForWide(const WideText& file, std::string* program) {
  static const auto find_executable =
      SystemFunction<decltype(&FindExecutableW)>("shell32.dll", "FindExecutableW");
  wchar_t buffer[MAX_PATH + 1] = {};
  if (!find_executable) {
    program->clear();
    // SE_ERR_NOASSOC is 31, so a caller that tests for more than 32 sees a missing function as a
    // failed search.
    return SE_ERR_NOASSOC;
  }
  // The buffer starts zeroed, so wcslen finds an end even if the call writes nothing.
  HINSTANCE result = find_executable(file.data(), L"", buffer);
  *program = AnsiPathOf(buffer, std::wcslen(buffer));
  return reinterpret_cast<std::intptr_t>(result);
}

}  // namespace

std::intptr_t Win32Shell::FindProgramFor(const std::string& file, std::string* program) {
  WideText wide;
  if (TrueName(file, &wide)) return FindProgramForWide(wide, program);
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
  WideText probe;
  // One call takes one character type, so a true name in either text moves all of them to the wide
  // form.
  if (TrueName(file, &probe) || TrueName(parameters, &probe)) {
    static const auto shell_execute =
        SystemFunction<decltype(&ShellExecuteW)>("shell32.dll", "ShellExecuteW");
    if (!shell_execute) return SE_ERR_NOASSOC;
    // The converted texts are temporaries that live until the call returns, so their pointers hold
    // throughout it.
    HINSTANCE result =
        shell_execute(reinterpret_cast<HWND>(owner), WideTextOf(verb).data(),
                      WideTextOf(file).data(), WideTextOf(parameters).data(), L"", show);
    return reinterpret_cast<std::intptr_t>(result);
  }
  static const auto shell_execute =
      SystemFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (!shell_execute) return SE_ERR_NOASSOC;
  HINSTANCE result = shell_execute(reinterpret_cast<HWND>(owner), verb.c_str(), file.c_str(),
                                   parameters.c_str(), "", show);
  return reinterpret_cast<std::intptr_t>(result);
}

}  // namespace cdmenu::win32
