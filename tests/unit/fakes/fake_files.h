// The headless file system with faults for the native tests: files that fail
// to open or to read, and copies that run out of room.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "headless/file_system.h"
#include "headless/path_names.h"

namespace cdmenu::testing {

using headless::ParentOf;

class FakeFileSystem : public headless::FileSystem {
 public:
  void AddUnreadableFile(const std::string& path);  // exists, but opening fails
  // Exists and opens, but every read fails (a scratched disc).
  void AddFileWithReadError(const std::string& path, const std::string& content);
  // Copies of more bytes than this fail as on a full disk (no limit at first).
  void set_copy_room(uint64_t bytes) { copy_room_ = bytes; }

  // Test opens of each path as given.
  std::map<std::string, int> test_opens;

  platform::OpenResult TestOpenForRead(const std::string& path) override;
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override;
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override;
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override;

 private:
  std::set<std::string> unreadable_;   // folded paths
  std::set<std::string> read_errors_;  // folded paths
  uint64_t copy_room_ = UINT64_MAX;
};

}  // namespace cdmenu::testing
