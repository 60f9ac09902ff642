// The services that button actions need beyond the main bundle.
#pragma once

#include "platform/download_window.h"
#include "platform/folder_tree.h"
#include "platform/signatures.h"
#include "platform/system_menu.h"
#include "platform/unicode_files.h"
#include "platform/url_download.h"

namespace cdmenu::platform {

struct ActionPlatform {
  UrlDownloader& downloads;
  FolderTree& folders;
  ProgressWindows& progress_windows;
  SystemMenu& system_menu;
  // Files named by UTF-8 texts for the entries of unpacked archives; without
  // them the entries are written through the ANSI file system.
  UnicodeFiles* unicode_files = nullptr;
  // Checks ActionSigner; without it a signer pin refuses its action.
  Signatures* signatures = nullptr;
};

}  // namespace cdmenu::platform
