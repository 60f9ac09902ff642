// Removing folder trees on a headless machine: every removal is recorded
// and succeeds.
#pragma once

#include <string>
#include <vector>

#include "platform/folder_tree.h"

namespace cdmenu::headless {

class FolderTree : public platform::FolderTree {
 public:
  std::vector<std::string> removed;
  bool RemoveTree(const std::string& path) override {
    removed.push_back(path);
    return true;
  }
};

}  // namespace cdmenu::headless
