/*
 * Finds the drive letter or network share at the start of a path by looking at the text alone.
 */
#include "common/path_drive.h"

namespace cdmenu {

std::string DriveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  if (path.compare(0, 2, "\\\\") != 0) return path;
  size_t share = path.find('\\', 2);
  if (share == std::string::npos) return path;
  return path.substr(0, path.find('\\', share + 1));
}

}  // namespace cdmenu
