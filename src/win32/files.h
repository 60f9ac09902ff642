// Files and folders through the ANSI Win32 calls (the wide ones for the
// folders whose names the ANSI code page cannot hold, see ansi_paths.h).
#pragma once

#include "platform/files.h"

namespace cdmenu::win32 {

class Win32FileSystem : public platform::FileSystem {
 public:
  platform::OpenResult TestOpenForRead(const std::string& path) override;
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override;
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  platform::PathKind KindOf(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;
  std::optional<uint64_t> FreeSpace(const std::string& folder) override;
};

}  // namespace cdmenu::win32
