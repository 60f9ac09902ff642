// A whole headless machine as the platform bundles of the program: the
// services of forms (forms::Platform) and of button actions
// (platform::ActionPlatform). The file system and the system may be
// subclasses that add to them (MachineOf<Files, Sys>).
#pragma once

#include <memory>
#include <utility>

#include "forms/platform.h"
#include "headless/downloads.h"
#include "headless/file_system.h"
#include "headless/folder_tree.h"
#include "headless/message_boxes.h"
#include "headless/pictures.h"
#include "headless/progress_windows.h"
#include "headless/registry.h"
#include "headless/shell.h"
#include "headless/signatures.h"
#include "headless/system.h"
#include "headless/system_menu.h"
#include "headless/version_library.h"
#include "headless/window_system.h"
#include "platform/action_platform.h"

namespace cdmenu::headless {

// The services of button actions, writing their downloads into `files`.
struct Actions {
  explicit Actions(FileSystem& files) : downloads(files) {}
  UrlDownloader downloads;
  FolderTree folders;
  ProgressWindows progress_windows;
  SystemMenu system_menu;
  Signatures signatures;
  platform::ActionPlatform bundle{downloads,   folders, progress_windows,
                                  system_menu, nullptr, &signatures};
};

template <typename Files = FileSystem, typename Sys = System>
struct MachineOf {
  explicit MachineOf(std::shared_ptr<EventTable> events = std::make_shared<EventTable>(),
                     MeasurePicture measure = ImageSize)
      : system(std::move(events)), pictures(files, measure) {}

  Registry registry;
  Files files;
  Sys system;
  MessageBoxes message_boxes;
  VersionLibrary version_library;
  Shell shell;
  WindowSystem windows;
  PictureLoader pictures;
  Actions actions{files};
  forms::Platform bundle{registry,        files, system,  message_boxes,
                         version_library, shell, windows, pictures};
};

using Machine = MachineOf<>;

}  // namespace cdmenu::headless
