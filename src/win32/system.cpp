/*
 * Tells the program where it lies and how it was called, starts other programs and wraps a few
 * kernel objects. Paths are asked for in wide characters first and handed on as ANSI text, with
 * the ANSI calls as the fallback. Both ways of starting a program go through CreateProgramProcess,
 * which throws for a missing file and returns false for other refusals. Kernel handles pass
 * through as plain values: whoever gets one from WatchProcess or the event methods must give it
 * back to CloseHandle.
 */
#include "win32/system.h"

#include <windows.h>

#include <vector>

#include "common/run_error.h"
#include "win32/ansi_paths.h"
#include "win32/handles.h"

namespace cdmenu::win32 {
namespace {

// The program file's path; through the wide-character call where the
// system has it, so that a folder the ANSI code page cannot name gets its
// stand-in (see ansi_paths.h) rather than a look-alike name.
std::string ModulePath() {
  WideText wide = ProgramFile();
  if (!wide.empty()) return AnsiPathOf(wide.data(), wide.size());
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    // A path that does not fit returns the full buffer size, so only a smaller length is complete.
    // The buffer grows from 260 to 520 to 1040 characters and so on; a failed call returns 0 and
    // gives an empty path.
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// A value outside the listed modes falls through to a normal window with the focus.
WORD ShowCommand(platform::WindowMode mode) {
  switch (mode) {
    case platform::WindowMode::kHide:
      return SW_HIDE;
    case platform::WindowMode::kNormalFocus:
      return SW_SHOWNORMAL;
    case platform::WindowMode::kMinimizedFocus:
      return SW_SHOWMINIMIZED;
    case platform::WindowMode::kMaximizedFocus:
      return SW_SHOWMAXIMIZED;
    case platform::WindowMode::kNormalNoFocus:
      return SW_SHOWNOACTIVATE;
    case platform::WindowMode::kMinimizedNoFocus:
      return SW_SHOWMINNOACTIVE;
  }
  return SW_SHOWNORMAL;
}

// Start-up information (STARTUPINFOA or STARTUPINFOW) that shows the
// program's first window in `mode`.
template <typename Info>
Info StartupShown(platform::WindowMode mode) {
  Info startup = {};
  startup.cb = sizeof startup;
  // Without this flag the system ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = ShowCommand(mode);
  return startup;
}

platform::KernelHandle ToKernel(HANDLE handle) {
  return reinterpret_cast<platform::KernelHandle>(handle);
}

}  // namespace

// A quoted program name ends at its closing quote, any other at the first blank. With "C:\a
// b\x.exe" in quotes, two blanks and /q, the closing quote is at 13, i moves to 14 and then past
// the blanks to 16, leaving /q. An unclosed quote takes the whole line and leaves nothing.
std::string ArgumentsOf(const std::string& command_line) {
  size_t i = 0;
  if (!command_line.empty() && command_line[0] == '"') {
    size_t close = command_line.find('"', 1);
    i = close == std::string::npos ? command_line.size() : close + 1;
  } else {
    while (i < command_line.size() && command_line[i] != ' ' && command_line[i] != '\t') ++i;
  }
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  return command_line.substr(i);
}

// buffer_chars counts the closing zero, so a path of 259 characters fits in 260 and one of 260
// gives an empty string, as a failed call does.
std::string Win32System::TempPath(size_t buffer_chars) {
  WideText wide = SystemTempFolder();
  if (!wide.empty()) {
    std::string path = AnsiPathOf(wide.data(), wide.size());
    return path.size() < buffer_chars ? path : std::string();
  }
  std::vector<char> buffer(buffer_chars + 1, '\0');
  // When the buffer is too small the call returns the size it needs, which the length test below
  // turns into an empty string.
  DWORD length = GetTempPathA(static_cast<DWORD>(buffer_chars), buffer.data());
  if (length == 0 || length >= buffer_chars) return std::string();
  return std::string(buffer.data(), length);
}

// For C:\menu.exe the cut leaves C:, which on its own would mean the current folder of that drive;
// hence the backslash put back below.
std::string Win32System::ProgramFolder() {
  std::string path = ModulePath();
  size_t slash = path.find_last_of('\\');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // a drive root keeps its backslash
  return folder;
}

// Only the last extension goes: setup.v2.exe gives setup.v2.
std::string Win32System::ProgramBaseName() {
  std::string path = ModulePath();
  size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Win32System::CommandLine() { return ArgumentsOf(GetCommandLineA()); }

namespace {

// Starts `command_line` shown in `mode`; false when the system refused.
// Raises file-not-found (53) when the program file does not exist.
bool CreateProgramProcess(const std::string& command_line, platform::WindowMode mode,
                          PROCESS_INFORMATION* process) {
  WideText wide;
  BOOL started;
  if (TrueName(command_line, &wide)) {
    STARTUPINFOW startup = StartupShown<STARTUPINFOW>(mode);
    // The system may write into the command line while it splits it, so it needs a buffer of its
    // own, here and in the ANSI branch. With no program name given, the program is taken from the
    // start of the line.
    started = CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, process);
  } else {
    STARTUPINFOA startup = StartupShown<STARTUPINFOA>(mode);
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, process);
  }
  if (started) return true;
  DWORD error = GetLastError();
  // Only these two codes raise the error; others, such as access denied, return false for the
  // caller to handle.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    throw RunError(kErrFileNotFound, "File not found: " + command_line);
  }
  return false;
}

}  // namespace

// Returns the process id, or 0 when the start was refused. Releasing the two handles on return
// does not end the started program.
uint32_t Win32System::StartProgram(const std::string& command_line, platform::WindowMode mode) {
  PROCESS_INFORMATION process = {};
  if (!CreateProgramProcess(command_line, mode, &process)) return 0;
  UniqueHandle owned_process(process.hProcess), owned_thread(process.hThread);
  return process.dwProcessId;
}

// Blocks the calling thread until the program ends, with no time limit. A refused start returns
// before started is set.
platform::ProgramEnd Win32System::RunToEnd(const std::string& command_line,
                                           platform::WindowMode mode) {
  PROCESS_INFORMATION process = {};
  platform::ProgramEnd end;
  if (!CreateProgramProcess(command_line, mode, &process)) return end;
  UniqueHandle owned_process(process.hProcess), owned_thread(process.hThread);
  end.started = true;
  DWORD code = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(process.hProcess, &code)) {
    end.exit_code = code;
  } else {
    end.exit_code = static_cast<uint32_t>(-1);  // no exit code to be had: not a success
  }
  return end;
}

// Asks only for the right to wait, which is all ProcessEnded needs. The handle is null when the
// process cannot be opened.
platform::KernelHandle Win32System::WatchProcess(uint32_t process_id) {
  return ToKernel(OpenProcess(SYNCHRONIZE, FALSE, process_id));
}

// A zero timeout asks without waiting. A failed wait also counts as ended, so a caller that polls
// does not wait for ever on a bad handle.
bool Win32System::ProcessEnded(platform::KernelHandle process) {
  return WaitForSingleObject(reinterpret_cast<HANDLE>(process), 0) != WAIT_TIMEOUT;
}

platform::KernelHandle Win32System::OpenNamedEvent(const std::string& name) {
  return ToKernel(OpenEventA(EVENT_ALL_ACCESS, FALSE, name.c_str()));
}

// The event resets itself after releasing one waiter and starts unsignalled. If the name already
// exists, the handle is to that event and these settings are ignored.
platform::KernelHandle Win32System::CreateNamedEvent(const std::string& name) {
  return ToKernel(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
}

bool Win32System::CloseHandle(platform::KernelHandle handle) {
  return ::CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0;
}

// The leading colons reach the system's function; without them the method would call itself
// without end.
void Win32System::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace cdmenu::win32
