// In-memory files and folders for the native tests. Paths are compared
// exactly; folders are explicit (a file's folder must exist to create it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"

namespace cdmenu::testing {

class FakeFileSystem : public platform::FileSystem {
 public:
  FakeFileSystem();

  // Test set-up and inspection.
  void AddFolder(const std::string& path);
  void AddFile(const std::string& path, const std::string& content);
  void AddUnreadableFile(const std::string& path);  // exists, but opening fails
  // Exists and opens, but every read fails (a scratched disc).
  void AddFileWithReadError(const std::string& path, const std::string& content);
  // Copies of more bytes than this fail as on a full disk (no limit at first).
  void set_copy_room(uint64_t bytes) { copy_room_ = bytes; }
  bool HasFile(const std::string& path) const;
  std::string Content(const std::string& path) const;  // empty when missing
  const std::map<std::string, std::string>& files() const { return files_; }
  const std::set<std::string>& folders() const { return folders_; }
  int open_output_files() const { return *open_outputs_; }
  // Limits the drive of paths starting with `root` ("C:\\") to its files now
  // and `free` bytes more: FreeSpace tells what is left, and a write past it
  // stores the part that fits and fails with DiskFull. Other drives are
  // unlimited and their free space unknown.
  void LimitDrive(const std::string& root, uint64_t free);
  // The bytes of the files on the limited drive.
  uint64_t UsedOnLimitedDrive() const;

  platform::OpenResult TestOpenForRead(const std::string& path) override;
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override;
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;
  std::optional<uint64_t> FreeSpace(const std::string& folder) override;

 private:
  friend class FakeOutput;
  // The bytes still free on the limited drive for `path`; nullopt when the
  // path lies on another drive.
  std::optional<uint64_t> FreeFor(const std::string& path) const;

  bool ParentExists(const std::string& path) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::set<std::string> unreadable_;
  std::set<std::string> read_errors_;
  uint64_t copy_room_ = UINT64_MAX;
  std::string limited_root_;
  uint64_t limited_bytes_ = 0;
  std::shared_ptr<int> open_outputs_ = std::make_shared<int>(0);
};

// The folder part of a path ("C:\a\b.txt" -> "C:\a"), empty when none.
std::string ParentOf(const std::string& path);

}  // namespace cdmenu::testing
