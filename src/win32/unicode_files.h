// Files named by UTF-8 texts on Windows: through the wide-character calls on
// Windows NT, so that any name survives, and through the ANSI calls with the
// name in the ANSI code page on Windows 9x.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/unicode_files.h"

namespace cdmenu::win32 {

class Win32UnicodeFiles : public platform::UnicodeFiles {
 public:
  Win32UnicodeFiles();
  ~Win32UnicodeFiles() override;

  platform::FileSystem& Files() override { return *files_; }
  // Through the ANSI code page, a folder's stand-in (ansi_paths.h) with its
  // true name; false when the path does not convert.
  bool FromAnsi(const std::string& path, std::string* out) override;
  // Through the system's OEM code page (CP_OEMCP).
  std::string FromOem(std::string_view text) override;

 private:
  std::unique_ptr<platform::FileSystem> files_;
};

}  // namespace cdmenu::win32
