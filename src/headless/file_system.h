// Files and folders held in memory, named as on Windows: paths ignore letter
// case and take slashes for backslashes. Folders are explicit (a file's
// folder must exist to create it). A host folder can be mounted read-only as
// a drive: its files are read from the host, and everything written there
// stays in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/files.h"

namespace cdmenu::headless {

class FileSystem : public platform::FileSystem {
 public:
  FileSystem();
  ~FileSystem() override;

  // Set-up and inspection of the files in memory.
  void AddFolder(const std::string& path);                            // with every folder above it
  void AddFile(const std::string& path, const std::string& content);  // and its folders
  bool HasFile(const std::string& path) const;
  std::string Content(const std::string& path) const;  // empty when missing
  // By path as first written.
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

  // Mounts `host_folder` read-only as `drive` ("D:"), see HostPath.
  void MountHostFolder(const std::string& drive, const std::string& host_folder);
  // The host file a path names on the mounted drive, unless the path names a
  // file in memory; empty otherwise.
  std::string HostFileOf(const std::string& path) const;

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

 protected:
  bool ParentExists(const std::string& path) const;
  bool IsFolder(const std::string& path) const;

 private:
  class Output;

  // The host path of `path` on the mounted drive; empty off it.
  std::string Host(const std::string& path) const;
  // The host file of `path`, in memory or not; empty when none.
  std::string HostFile(const std::string& path) const;
  bool IsFile(const std::string& path) const;
  // The file in memory; nullptr when missing.
  std::string* Find(const std::string& path);
  const std::string* Find(const std::string& path) const;
  std::string& Store(const std::string& path);  // the file, made empty when new
  bool Erase(const std::string& path);
  // The bytes of a file in memory or on the host; false when it has none.
  bool Bytes(const std::string& path, std::string* bytes) const;
  // The bytes still free on the limited drive for `path`; nullopt when the
  // path lies on another drive.
  std::optional<uint64_t> FreeFor(const std::string& path) const;

  std::map<std::string, std::string> files_;         // by path as first written
  std::map<std::string, std::string> file_names_;    // folded path -> key of files_
  std::set<std::string> folders_;                    // as first written
  std::map<std::string, std::string> folder_names_;  // folded path -> entry of folders_
  uint64_t erasures_ = 0;  // files erased so far: open outputs look theirs up again
  std::string limited_root_;
  uint64_t limited_bytes_ = 0;
  std::string drive_, host_folder_;
  std::shared_ptr<int> open_outputs_ = std::make_shared<int>(0);
};

}  // namespace cdmenu::headless
