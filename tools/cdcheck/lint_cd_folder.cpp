/*
 * Resolves the names used on the CD to real paths by walking them part by part from the root
 * folder. Find does the walk, FindFile and FindFolder choose the kind wanted, and ReadFile builds
 * on FindFile. The object keeps nothing but the root, so each call looks at the disk afresh.
 */
#include "lint_cd_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/text.h"

namespace cdcheck {
namespace {

bool IsKind(const std::string& path, bool folder) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  return folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// Empty parts are dropped, so "\A//b.bmp" gives "A" and "b.bmp", and a leading slash still means
// the CD's root.
std::vector<std::string> Parts(const std::string& relative) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : relative) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of `folder` named `name`, ignoring letter case; empty when none.
std::string EntryIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return {};
  std::string found;
  std::string wanted = cdmenu::ToUpper(name);
  while (dirent* entry = readdir(dir)) {
    if (cdmenu::ToUpper(entry->d_name) == wanted) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

CdFolder::CdFolder(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::string> CdFolder::Find(const std::string& relative, bool folder) const {
  std::string path = root_;
  std::vector<std::string> parts = Parts(relative);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      size_t slash = path.find_last_of('/');
      // Stops a name from climbing above the root. With root "/cd", "A/../../x" goes to "/cd/A",
      // back to "/cd", and fails at the second "..".
      if (slash == std::string::npos || path.size() <= root_.size()) return std::nullopt;
      path.erase(slash);
      continue;
    }
    std::string exact = path + "/" + part;
    struct stat info;
    // The exact name goes first because a case-sensitive disk can hold two entries that differ in
    // case alone.
    if (stat(exact.c_str(), &info) == 0) {
      path = exact;
      continue;
    }
    std::string entry = EntryIgnoringCase(path, part);
    if (entry.empty()) return std::nullopt;
    path += "/" + entry;
  }
  if (!IsKind(path, folder)) return std::nullopt;
  return path;
}

std::optional<std::string> CdFolder::FindFile(const std::string& relative) const {
  if (relative.empty()) return std::nullopt;
  return Find(relative, false);
}

std::optional<std::string> CdFolder::FindFolder(const std::string& relative) const {
  return Find(relative, true);
}

std::optional<std::string> CdFolder::ReadFile(const std::string& relative) const {
  std::optional<std::string> path = FindFile(relative);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file sets the fail bit of `bytes`, not the bad bit of `in`, so it yields an empty
  // string and not nullopt.
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace cdcheck
