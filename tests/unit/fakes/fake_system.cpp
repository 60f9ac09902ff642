#include "fakes/fake_system.h"

namespace cdmenu::testing {

std::string FakeSystem::TempPath(size_t buffer_chars) {
  return temp_path.size() + 1 > buffer_chars ? std::string() : temp_path;
}

uint32_t FakeSystem::StartProgram(const std::string& line, platform::WindowMode mode) {
  uint32_t pid = on_start(line);
  if (pid != 0) started.push_back({line, mode});
  return pid;
}

platform::KernelHandle FakeSystem::OpenNamedEvent(const std::string& name) {
  if (!events_->names.count(name)) return 0;
  platform::KernelHandle handle = events_->next_handle += 4;
  events_->handles[handle] = name;
  own_handles_.insert(handle);
  return handle;
}

platform::KernelHandle FakeSystem::CreateNamedEvent(const std::string& name) {
  if (event_creation_fails) return 0;
  platform::KernelHandle handle = events_->next_handle += 4;
  events_->names.insert(name);
  events_->handles[handle] = name;
  own_handles_.insert(handle);
  return handle;
}

bool FakeSystem::CloseHandle(platform::KernelHandle handle) {
  auto it = events_->handles.find(handle);
  if (it == events_->handles.end()) return false;
  std::string name = it->second;
  events_->handles.erase(it);
  own_handles_.erase(handle);
  bool still_open = false;
  for (const auto& entry : events_->handles) still_open |= entry.second == name;
  if (!still_open) events_->names.erase(name);
  return true;
}

void FakeSystem::EndProcess() {
  ++terminations;
  while (!own_handles_.empty()) CloseHandle(*own_handles_.begin());
}

}  // namespace cdmenu::testing
