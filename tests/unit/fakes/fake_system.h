// The process and system services for native tests: fixed folders and names,
// a recording program starter, named events shared between "copies" through a
// common EventTable, sleeps that are recorded instead of slept, and an end
// and the system's clean-up at the end of a process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"

namespace cdmenu::testing {

// Named events of one logon, shared by the fake systems of several copies.
struct EventTable {
  std::set<std::string> names;
  std::map<platform::KernelHandle, std::string> handles;
  platform::KernelHandle next_handle = 0x40;
};

struct StartedProgram {
  std::string command_line;
  platform::WindowMode mode;
};

class FakeSystem : public platform::System {
 public:
  explicit FakeSystem(std::shared_ptr<EventTable> events = std::make_shared<EventTable>())
      : events_(std::move(events)) {}

  std::string temp_path = "C:\\TEMP\\";
  std::string program_folder = "D:\\";
  std::string program_base_name = "autorun";
  std::string command_line;
  bool event_creation_fails = false;
  // Decides each start: return a process id, 0 for a refusal, or throw.
  std::function<uint32_t(const std::string&)> on_start = [](const std::string&) { return 1234u; };

  std::vector<StartedProgram> started;
  std::vector<uint32_t> sleeps;  // milliseconds
  // Runs after each recorded sleep: lets a test change the world "meanwhile".
  std::function<void(uint32_t)> on_sleep;
  int terminations = 0;

  std::string TempPath(size_t buffer_chars) override;
  std::string ProgramFolder() override { return program_folder; }
  std::string ProgramBaseName() override { return program_base_name; }
  std::string CommandLine() override { return command_line; }
  uint32_t StartProgram(const std::string& command_line, platform::WindowMode mode) override;
  platform::KernelHandle OpenNamedEvent(const std::string& name) override;
  platform::KernelHandle CreateNamedEvent(const std::string& name) override;
  bool CloseHandle(platform::KernelHandle handle) override;
  void Sleep(uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    if (on_sleep) on_sleep(milliseconds);
  }
  // The process ends: the system releases the handles it still holds.
  void EndProcess();

  EventTable& events() { return *events_; }

 private:
  std::shared_ptr<EventTable> events_;
  std::set<platform::KernelHandle> own_handles_;  // released when the copy ends
};

}  // namespace cdmenu::testing
