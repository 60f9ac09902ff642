// The SHA-256 of a file, from the one pass that reads it: alone, or while
// it is copied.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace cdmenu {

struct FileDigest {
  platform::OpenResult opened = platform::OpenResult::kFailed;
  std::string sha256;  // 64 lowercase hex digits; empty unless the whole file was read
};

// Reads `path` once and returns its digest; `opened` says why a file that
// could not be opened was not (kNotFound for a missing one).
FileDigest FileSha256(platform::FileSystem& files, const std::string& path);

// Copies `from` to `to` as FileSystem::CopyFileTo does (the same results; a
// failed copy leaves no target) and puts the SHA-256 of the bytes read into
// *sha256 (left unchanged unless the copy succeeded).
platform::CopyResult CopyWithSha256(platform::FileSystem& files, const std::string& from,
                                    const std::string& to, std::string* sha256);

}  // namespace cdmenu
