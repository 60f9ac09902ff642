/*
 * Passes paths on unchanged and notes each opening for writing before trying it, so failed
 * attempts are listed too.
 */
#include "headless/unicode_files.h"

namespace cdmenu::headless {

bool UnicodeFiles::FromAnsi(const std::string& path, std::string* out) {
  *out = path;
  return true;
}

std::string UnicodeFiles::FromOem(std::string_view text) {
  std::string out;
  // One byte becomes two for 0x82; other bytes stay as they are.
  for (char c : text) out += c == '\x82' ? std::string("\xC3\xA9") : std::string(1, c);
  return out;
}

std::unique_ptr<platform::OutputFile> UnicodeFiles::Recording::OpenWrite(const std::string& path,
                                                                         platform::WriteMode mode) {
  opened_->push_back(path);
  return CountingFileSystem::OpenWrite(path, mode);
}

}  // namespace cdmenu::headless
