/*
 * Gathers the file in blocks of up to 16384 bytes in a local string, which reaches the caller only
 * once the end is read.
 */
#include "common/file_text.h"

namespace cdmenu {

platform::OpenResult ReadFileText(platform::FileSystem& files, const std::string& path,
                                  std::string* text) {
  platform::OpenResult result = platform::OpenResult::kFailed;
  std::unique_ptr<platform::InputFile> file = files.OpenRead(path, &result);
  if (!file) return result;
  std::string data;
  char block[16384];
  for (;;) {
    long long count = file->Read(block, sizeof block);
    // Drops the blocks gathered so far, leaving *text untouched.
    if (count < 0) return platform::OpenResult::kFailed;
    // An empty file ends here at once and yields kOk.
    if (count == 0) break;
    data.append(block, static_cast<size_t>(count));
  }
  *text = std::move(data);
  return platform::OpenResult::kOk;
}

}  // namespace cdmenu
