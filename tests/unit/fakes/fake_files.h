// In-memory files and folders for the native tests. Paths are compared
// exactly; folders are explicit (a file's folder must exist to create it).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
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

 private:
  bool ParentExists(const std::string& path) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::set<std::string> unreadable_;
  std::set<std::string> read_errors_;
  uint64_t copy_room_ = UINT64_MAX;
  std::shared_ptr<int> open_outputs_ = std::make_shared<int>(0);
};

// The folder part of a path ("C:\a\b.txt" -> "C:\a"), empty when none.
std::string ParentOf(const std::string& path);

}  // namespace cdmenu::testing
