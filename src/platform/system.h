// The running program and its process: folders, names, starting programs,
// the named event of the single-instance guard, waiting and ending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cdmenu::platform {

using KernelHandle = std::uintptr_t;  // 0 = none

// Window modes of a started program, as the run time numbers them.
enum class WindowMode : int {
  kHide = 0,
  kNormalFocus = 1,
  kMinimizedFocus = 2,
  kMaximizedFocus = 3,
  kNormalNoFocus = 4,
  kMinimizedNoFocus = 6,
};

// How a program that was waited for ended.
struct ProgramEnd {
  bool started = false;    // false: the system refused to start it
  uint32_t exit_code = 0;  // its exit code, once it started and ended
};

class System {
 public:
  virtual ~System() = default;

  // The temporary folder as the system reports it (ending in a backslash),
  // asked for with a buffer of `buffer_chars` characters; empty text when the
  // system reports none or the path does not fit.
  virtual std::string TempPath(size_t buffer_chars) = 0;
  // The folder of the program file, without a trailing backslash except for
  // a drive root ("D:\").
  virtual std::string ProgramFolder() = 0;
  // The program file's name without folder and extension.
  virtual std::string ProgramBaseName() = 0;
  // The argument text of the command line, as one string.
  virtual std::string CommandLine() = 0;

  // Starts a command line without waiting. Returns the process id, or 0 when
  // the system refused. Raises file-not-found (53) when the program file
  // does not exist.
  virtual uint32_t StartProgram(const std::string& command_line, WindowMode mode) = 0;
  // Starts a command line as StartProgram does and waits until the program
  // ends. Raises file-not-found (53) when the program file does not exist.
  virtual ProgramEnd RunToEnd(const std::string& command_line, WindowMode mode) = 0;

  // A handle to watch the process `process_id` (from StartProgram) end by;
  // 0 when it cannot be had (the process already ended and went). Closed
  // with CloseHandle.
  virtual KernelHandle WatchProcess(uint32_t process_id) = 0;
  // Whether the watched process has ended; never waits. A handle that cannot
  // be waited on counts as ended.
  virtual bool ProcessEnded(KernelHandle process) = 0;
  // Named event with full access; 0 when none exists / it cannot be created.
  virtual KernelHandle OpenNamedEvent(const std::string& name) = 0;
  // Auto-reset, non-signalled, default security.
  virtual KernelHandle CreateNamedEvent(const std::string& name) = 0;
  virtual bool CloseHandle(KernelHandle handle) = 0;

  virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace cdmenu::platform
