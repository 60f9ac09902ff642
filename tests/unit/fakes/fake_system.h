// The headless system for native tests, whose named event of the guard can
// be refused.
#pragma once

#include <memory>
#include <string>

#include "headless/system.h"

namespace cdmenu::testing {

using headless::EventTable;
using headless::StartedProgram;

class FakeSystem : public headless::System {
 public:
  using headless::System::System;

  bool event_creation_fails = false;

  platform::KernelHandle CreateNamedEvent(const std::string& name) override;
};

}  // namespace cdmenu::testing
