// Removing folder trees with the file services of the kernel.
#pragma once

#include "platform/folder_tree.h"

namespace cdmenu::win32 {

class Win32FolderTree : public platform::FolderTree {
 public:
  // Files lose their read-only attribute before removal; linked folders
  // (reparse points) are unlinked, not entered.
  bool RemoveTree(const std::string& path) override;
};

}  // namespace cdmenu::win32
