// Everything the application needs of the system, handed around as one
// bundle: the platform's interfaces and the window system that gives forms
// their windows.
#pragma once

#include "forms/window_system.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/version_library.h"

namespace cdmenu::forms {

struct Platform {
  platform::Registry& registry;
  platform::FileSystem& files;
  platform::System& system;
  platform::MessageBoxes& message_boxes;
  platform::VersionLibrary& version_library;
  platform::Shell& shell;
  WindowSystem& windows;
  platform::PictureLoader& pictures;
};

}  // namespace cdmenu::forms
