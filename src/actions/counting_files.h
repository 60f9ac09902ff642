// A file system that passes every call on and counts the bytes written
// through it, so that long work can report its progress.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/files.h"

namespace cdmenu {

class CountingFileSystem : public platform::FileSystem {
 public:
  explicit CountingFileSystem(platform::FileSystem& files) : files_(files) {}

  // Bytes written so far through files opened here.
  uint64_t written() const { return *written_; }
  // Called after every write with the new count.
  std::function<void(uint64_t written)> on_write;

  platform::OpenResult TestOpenForRead(const std::string& path) override {
    return files_.TestOpenForRead(path);
  }
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override {
    return files_.OpenRead(path, result);
  }
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override;
  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return files_.FolderExists(path); }
  platform::PathKind KindOf(const std::string& path) override { return files_.KindOf(path); }
  bool CreateFolder(const std::string& path) override { return files_.CreateFolder(path); }
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override {
    return files_.CopyFileTo(from, to);
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    return files_.MoveFileTo(from, to, replace);
  }
  bool RemoveFile(const std::string& path) override { return files_.RemoveFile(path); }
  std::optional<uint64_t> FreeSpace(const std::string& folder) override {
    return files_.FreeSpace(folder);
  }

 private:
  platform::FileSystem& files_;
  // Shared with the open files, which may outlive a moved-from count.
  std::shared_ptr<uint64_t> written_ = std::make_shared<uint64_t>(0);
};

}  // namespace cdmenu
