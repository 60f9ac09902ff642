// Everything the logic needs of the system, handed around as one bundle.
#pragma once

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/version_library.h"
#include "platform/window_system.h"

namespace cdmenu::platform {

struct Platform {
  Registry& registry;
  FileSystem& files;
  System& system;
  MessageBoxes& message_boxes;
  VersionLibrary& version_library;
  Shell& shell;
  WindowSystem& windows;
  PictureLoader& pictures;
};

}  // namespace cdmenu::platform
