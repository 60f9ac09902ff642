// The headless system for native tests: the end of the program throws
// ProgramTerminated so the test sees where the program stopped, and the
// named event of the guard can be refused.
#pragma once

#include <memory>
#include <string>

#include "headless/system.h"

namespace cdmenu::testing {

struct ProgramTerminated {
  int exit_code;
};

using headless::EventTable;
using headless::StartedProgram;

class FakeSystem : public headless::System {
 public:
  explicit FakeSystem(std::shared_ptr<EventTable> events = std::make_shared<EventTable>());

  bool event_creation_fails = false;

  platform::KernelHandle CreateNamedEvent(const std::string& name) override;
};

}  // namespace cdmenu::testing
