// Removing a folder with everything below it.
#pragma once

#include <string>

namespace cdmenu::platform {

class FolderTree {
 public:
  virtual ~FolderTree() = default;
  // Removes the folder, its files (read-only ones too) and its subfolders.
  // True when the folder is gone afterwards, also when it was missing.
  virtual bool RemoveTree(const std::string& path) = 0;
};

}  // namespace cdmenu::platform
