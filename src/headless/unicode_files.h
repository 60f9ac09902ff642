// Unicode files of a headless machine over its file system: the UTF-8 paths
// are the file system's own (its ANSI code page is UTF-8), the OEM code page
// turns byte 0x82 into "é", and every file opened for writing through them
// is recorded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actions/counting_files.h"
#include "platform/unicode_files.h"

namespace cdmenu::headless {

class UnicodeFiles : public platform::UnicodeFiles {
 public:
  explicit UnicodeFiles(platform::FileSystem& files) : wide_(files, &opened) {}

  platform::FileSystem& Files() override { return wide_; }
  bool FromAnsi(const std::string& path, std::string* out) override;
  std::string FromOem(std::string_view text) override;

  // The paths opened for writing, in order.
  std::vector<std::string> opened;

 private:
  class Recording : public CountingFileSystem {
   public:
    Recording(platform::FileSystem& files, std::vector<std::string>* opened)
        : CountingFileSystem(files), opened_(opened) {}
    std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                    platform::WriteMode mode) override;

   private:
    std::vector<std::string>* opened_;
  };
  Recording wide_;
};

}  // namespace cdmenu::headless
