// Files and folders named by UTF-8 texts, for names that come from outside
// the system's ANSI code page (the entries of zip archives).
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace cdmenu::platform {

class UnicodeFiles {
 public:
  virtual ~UnicodeFiles() = default;
  // A file system whose paths are UTF-8 texts with backslashes.
  virtual FileSystem& Files() = 0;
  // The UTF-8 form of an ANSI path; false, *out unchanged, when it has none.
  virtual bool FromAnsi(const std::string& path, std::string* out) = 0;
  // A text of the system's OEM code page as UTF-8.
  virtual std::string FromOem(std::string_view text) = 0;
};

}  // namespace cdmenu::platform
