#include "fakes/fake_system.h"

namespace cdmenu::testing {

FakeSystem::FakeSystem(std::shared_ptr<EventTable> events) : headless::System(std::move(events)) {
  on_terminate = [](int exit_code) { throw ProgramTerminated{exit_code}; };
}

platform::KernelHandle FakeSystem::CreateNamedEvent(const std::string& name) {
  return event_creation_fails ? 0 : headless::System::CreateNamedEvent(name);
}

}  // namespace cdmenu::testing
