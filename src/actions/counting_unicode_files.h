// Files named by UTF-8 texts whose writes are counted: the names are
// converted by the given unicode files, and the files are opened through a
// counting file system laid over theirs.
#pragma once

#include <string>
#include <string_view>

#include "actions/counting_files.h"
#include "platform/unicode_files.h"

namespace cdmenu {

class CountingUnicodeFiles : public platform::UnicodeFiles {
 public:
  // `unicode` must outlive this object.
  explicit CountingUnicodeFiles(platform::UnicodeFiles& unicode)
      : unicode_(unicode), counting_(unicode.Files()) {}

  // The counting file system over the wrapped one's.
  CountingFileSystem& counting() { return counting_; }

  platform::FileSystem& Files() override { return counting_; }
  bool FromAnsi(const std::string& path, std::string* out) override {
    return unicode_.FromAnsi(path, out);
  }
  std::string FromOem(std::string_view text) override { return unicode_.FromOem(text); }

 private:
  platform::UnicodeFiles& unicode_;
  CountingFileSystem counting_;
};

}  // namespace cdmenu
