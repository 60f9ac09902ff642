// Files and folders of a POSIX system for the native tools. Paths may use
// "\" between folders as the extractor writes them; each becomes "/".
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace cdunzip {

class PosixFileSystem : public cdmenu::platform::FileSystem {
 public:
  cdmenu::platform::OpenResult TestOpenForRead(const std::string& path) override;
  std::unique_ptr<cdmenu::platform::InputFile> OpenRead(
      const std::string& path, cdmenu::platform::OpenResult* result) override;
  std::unique_ptr<cdmenu::platform::OutputFile> OpenWrite(
      const std::string& path, cdmenu::platform::WriteMode mode) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  cdmenu::platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;
  std::optional<uint64_t> FreeSpace(const std::string& folder) override;
};

// The path with every "\" replaced by "/".
std::string NativePath(const std::string& path);

}  // namespace cdunzip
