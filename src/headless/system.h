// The process and system services of a headless machine: fixed folders and
// names, a recording program starter, named events shared between "copies"
// through a common EventTable, and sleeps that are recorded instead of slept.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"

namespace cdmenu::headless {

// Named events of one logon, shared by the systems of several copies.
struct EventTable {
  std::set<std::string> names;
  std::map<platform::KernelHandle, std::string> handles;
  platform::KernelHandle next_handle = 0x40;
};

struct StartedProgram {
  std::string command_line;
  platform::WindowMode mode;
};

class System : public platform::System {
 public:
  explicit System(std::shared_ptr<EventTable> events = std::make_shared<EventTable>())
      : events_(std::move(events)) {}

  std::string temp_path = "C:\\TEMP\\";
  std::string program_folder = "D:\\";
  std::string program_base_name = "autorun";
  std::string command_line;
  // Decides each start: return a process id, 0 for a refusal, or throw.
  std::function<uint32_t(const std::string&)> on_start = [](const std::string&) { return 1234u; };
  // The exit code of a program that RunToEnd started.
  std::function<uint32_t(const std::string&)> on_exit = [](const std::string&) { return 0u; };

  std::vector<StartedProgram> started;  // the starts that got a process id
  // The processes still running: a started program ends when the test
  // takes its id out (none is running unless a test puts it here).
  std::set<uint32_t> running;
  std::vector<uint32_t> sleeps;  // milliseconds
  // Runs after each recorded sleep: lets the world change "meanwhile".
  std::function<void(uint32_t)> on_sleep;

  std::string TempPath(size_t buffer_chars) override;
  std::string ProgramFolder() override { return program_folder; }
  std::string ProgramBaseName() override { return program_base_name; }
  std::string CommandLine() override { return command_line; }
  uint32_t StartProgram(const std::string& command_line, platform::WindowMode mode) override;
  // Starts as StartProgram does; the program "ends" at once with on_exit's code.
  platform::ProgramEnd RunToEnd(const std::string& command_line,
                                platform::WindowMode mode) override;
  platform::KernelHandle WatchProcess(uint32_t process_id) override;
  bool ProcessEnded(platform::KernelHandle process) override;
  platform::KernelHandle OpenNamedEvent(const std::string& name) override;
  platform::KernelHandle CreateNamedEvent(const std::string& name) override;
  bool CloseHandle(platform::KernelHandle handle) override;
  void Sleep(uint32_t milliseconds) override;

  // The process ends: the system releases the handles it still holds.
  void EndProcess();

  EventTable& events() { return *events_; }

 private:
  std::shared_ptr<EventTable> events_;
  std::set<platform::KernelHandle> own_handles_;        // released when the copy ends
  std::map<platform::KernelHandle, uint32_t> watched_;  // process handle -> process id
};

}  // namespace cdmenu::headless
