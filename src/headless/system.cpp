/*
 * Simulates process starts, waits and named events with tables, with no real process behind them.
 * Process and event handles come from the one counter in the shared EventTable, so the handles of
 * several copies never share a number. An event name lasts as long as a handle in that table
 * carries it, whichever copy opened it.
 */
#include "headless/system.h"

namespace cdmenu::headless {

std::string System::TempPath(size_t buffer_chars) {
  // The extra 1 is the terminating zero: "C:\TEMP\" has 8 characters and needs a buffer of 9.
  return temp_path.size() + 1 > buffer_chars ? std::string() : temp_path;
}

uint32_t System::StartProgram(const std::string& line, platform::WindowMode mode) {
  uint32_t pid = on_start(line);
  if (pid != 0) started.push_back({line, mode});
  return pid;
}

platform::ProgramEnd System::RunToEnd(const std::string& line, platform::WindowMode mode) {
  platform::ProgramEnd end;
  end.started = StartProgram(line, mode) != 0;
  if (end.started) end.exit_code = on_exit(line);
  return end;
}

platform::KernelHandle System::WatchProcess(uint32_t process_id) {
  if (!running.count(process_id)) return 0;
  platform::KernelHandle handle = events_->next_handle += 4;
  watched_[handle] = process_id;
  return handle;
}

bool System::ProcessEnded(platform::KernelHandle process) {
  auto it = watched_.find(process);
  // An unknown or closed handle counts as ended, so a loop waiting on it stops.
  return it == watched_.end() || !running.count(it->second);
}

platform::KernelHandle System::OpenNamedEvent(const std::string& name) {
  if (!events_->names.count(name)) return 0;
  platform::KernelHandle handle = events_->next_handle += 4;
  events_->handles[handle] = name;
  own_handles_.insert(handle);
  return handle;
}

platform::KernelHandle System::CreateNamedEvent(const std::string& name) {
  platform::KernelHandle handle = events_->next_handle += 4;
  events_->names.insert(name);
  events_->handles[handle] = name;
  own_handles_.insert(handle);
  return handle;
}

bool System::CloseHandle(platform::KernelHandle handle) {
  if (watched_.erase(handle)) return true;
  auto it = events_->handles.find(handle);
  if (it == events_->handles.end()) return false;
  // Copied because erasing the entry destroys the string that the scan below still compares with.
  std::string name = it->second;
  events_->handles.erase(it);
  own_handles_.erase(handle);
  bool still_open = false;
  for (const auto& entry : events_->handles) still_open |= entry.second == name;
  if (!still_open) events_->names.erase(name);
  return true;
}

void System::Sleep(uint32_t milliseconds) {
  sleeps.push_back(milliseconds);
  if (on_sleep) on_sleep(milliseconds);
}

// CloseHandle takes the handle out of own_handles_, so the loop fetches the first one anew each
// round.
void System::EndProcess() {
  while (!own_handles_.empty()) CloseHandle(*own_handles_.begin());
}

}  // namespace cdmenu::headless
