// Creating the folders of entries below the target folder. It remembers the
// deepest folder it last made sure of, so the many entries of one folder cost
// no file-system calls after the first.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace cdmenu::zip {

class FolderMaker {
 public:
  explicit FolderMaker(platform::FileSystem& files) : files_(files) {}

  // Makes root\a, then root\a\b and so on for the parts of `folders`
  // ("a\b"), creating each one only when it does not exist yet; empty parts
  // add nothing. False when a file has the name of one of them; throws
  // RunError when a folder cannot be created for another reason. The folders
  // made before stay.
  bool Make(const std::string& root, std::string_view folders);

  // Forgets what it made sure of (the folders may have changed since).
  void Forget() { known_.clear(); }

 private:
  // True when `path` is the known folder or one of its parents.
  bool Known(const std::string& path) const;

  platform::FileSystem& files_;
  std::string known_;
};

}  // namespace cdmenu::zip
