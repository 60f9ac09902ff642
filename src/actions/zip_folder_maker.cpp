/*
 * Creates nested folders one level at a time, using the remembered path to skip file-system calls.
 */
#include "actions/zip_folder_maker.h"

#include "actions/zip_failures.h"

namespace cdmenu::zip {

bool FolderMaker::Known(const std::string& path) const {
  if (known_.size() < path.size() || known_.compare(0, path.size(), path) != 0) return false;
  // The next character must be a separator: with "C:\x\ab" known, "C:\x" matches but "C:\x\a" does
  // not.
  return known_.size() == path.size() || known_[path.size()] == '\\';
}

bool FolderMaker::Make(const std::string& root, std::string_view folders) {
  std::string path = root;
  size_t start = 0;
  while (start < folders.size()) {
    size_t end = folders.find('\\', start);
    if (end == std::string_view::npos) end = folders.size();
    if (end > start) {
      path += '\\';
      path.append(folders.substr(start, end - start));
      if (!Known(path) && !files_.FolderExists(path) && !files_.CreateFolder(path)) {
        if (files_.FileExists(path)) return false;
        ThrowAccessFailure();
      }
    }
    start = end + 1;
  }
  // A parent of the known folder does not replace it, so the deeper path stays remembered.
  if (!Known(path)) known_ = path;
  return true;
}

}  // namespace cdmenu::zip
