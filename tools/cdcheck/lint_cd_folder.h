// The CD as a folder on this machine. The configuration files name files as
// Windows does: relative to the CD's root, "\" or "/" between folders, and
// letter case not significant. Nothing here writes.
#pragma once

#include <optional>
#include <string>

namespace cdcheck {

class CdFolder {
 public:
  explicit CdFolder(std::string root);

  const std::string& root() const { return root_; }

  // The path on this machine of the file that `relative` names on the CD
  // (each part matched exactly first, then ignoring letter case); nullopt
  // when no regular file of that name exists.
  std::optional<std::string> FindFile(const std::string& relative) const;
  // The same for a folder ("" names the root).
  std::optional<std::string> FindFolder(const std::string& relative) const;

  // The whole content of the file that `relative` names; nullopt when it is
  // missing or cannot be read.
  std::optional<std::string> ReadFile(const std::string& relative) const;

 private:
  std::optional<std::string> Find(const std::string& relative, bool folder) const;
  std::string root_;
};

}  // namespace cdcheck
