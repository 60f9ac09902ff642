// The running process and the kernel services it uses.
#pragma once

#include "platform/system.h"

namespace cdmenu::win32 {

class Win32System : public platform::System {
 public:
  std::string TempPath(size_t buffer_chars) override;
  std::string ProgramFolder() override;
  std::string ProgramBaseName() override;
  std::string CommandLine() override;
  uint32_t StartProgram(const std::string& command_line, platform::WindowMode mode) override;
  platform::ProgramEnd RunToEnd(const std::string& command_line,
                                platform::WindowMode mode) override;
  platform::KernelHandle WatchProcess(uint32_t process_id) override;
  bool ProcessEnded(platform::KernelHandle process) override;
  platform::KernelHandle OpenNamedEvent(const std::string& name) override;
  platform::KernelHandle CreateNamedEvent(const std::string& name) override;
  bool CloseHandle(platform::KernelHandle handle) override;
  void Sleep(uint32_t milliseconds) override;
};

// The argument text of a command line: what follows the program name and the
// blanks after it.
std::string ArgumentsOf(const std::string& command_line);

}  // namespace cdmenu::win32
