// All fakes together, as one platform bundle.
#pragma once

#include "fakes/fake_files.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_pictures.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_system.h"
#include "fakes/fake_version_library.h"
#include "fakes/fake_windows.h"
#include "forms/platform.h"

namespace cdmenu::testing {

struct FakePlatform {
  explicit FakePlatform(std::shared_ptr<EventTable> events = std::make_shared<EventTable>())
      : system(std::move(events)) {}

  FakeRegistry registry;
  FakeFileSystem files;
  FakeSystem system;
  FakeMessageBoxes message_boxes;
  FakeVersionLibrary version_library;
  FakeShell shell;
  FakeWindowSystem windows;
  FakePictureLoader pictures{files};
  forms::Platform bundle{registry,        files, system,  message_boxes,
                         version_library, shell, windows, pictures};
};

}  // namespace cdmenu::testing
