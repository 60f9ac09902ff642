// The services that button actions need beyond the main bundle.
#pragma once

#include "platform/download_window.h"
#include "platform/folder_tree.h"
#include "platform/system_menu.h"
#include "platform/url_download.h"

namespace cdmenu::platform {

struct ActionPlatform {
  UrlDownloader& downloads;
  FolderTree& folders;
  ProgressWindows& progress_windows;
  SystemMenu& system_menu;
};

}  // namespace cdmenu::platform
