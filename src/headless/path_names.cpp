/*
 * Works on the text of paths alone, without asking a file system.
 */
#include "headless/path_names.h"

#include "common/text.h"

namespace cdmenu::headless {

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  // A file in the root gives the bare drive: "C:\a.txt" gives "C:".
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FoldPath(const std::string& path) {
  std::string key = ToLower(path);
  for (char& c : key) {
    if (c == '/') c = '\\';
  }
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

}  // namespace cdmenu::headless
