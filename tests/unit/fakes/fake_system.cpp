/*
 * Returns handle 0 for the named event while event_creation_fails is set.
 */
#include "fakes/fake_system.h"

namespace cdmenu::testing {

platform::KernelHandle FakeSystem::CreateNamedEvent(const std::string& name) {
  return event_creation_fails ? 0 : headless::System::CreateNamedEvent(name);
}

}  // namespace cdmenu::testing
