// The headless machine of the native tests, with their faults and test
// pictures, as one platform bundle.
#pragma once

#include "fakes/fake_files.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_pictures.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_system.h"
#include "fakes/fake_version_library.h"
#include "fakes/fake_windows.h"
#include "headless/machine.h"

namespace cdmenu::testing {

struct FakePlatform : headless::MachineOf<FakeFileSystem, FakeSystem> {
  explicit FakePlatform(std::shared_ptr<EventTable> events = std::make_shared<EventTable>())
      : MachineOf(std::move(events), MeasureTestPicture) {}
};

}  // namespace cdmenu::testing
