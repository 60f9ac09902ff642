// Unicode files over a fake file system: the UTF-8 paths are the fake's own
// (its ANSI code page is UTF-8), the OEM code page turns byte 0x82 into "é",
// and every file opened for writing through them is recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actions/counting_files.h"
#include "fakes/fake_files.h"
#include "platform/unicode_files.h"

namespace cdmenu::testing {

class FakeUnicodeFiles : public platform::UnicodeFiles {
 public:
  explicit FakeUnicodeFiles(FakeFileSystem& files) : wide_(files, &opened) {}

  platform::FileSystem& Files() override { return wide_; }
  bool FromAnsi(const std::string& path, std::string* out) override {
    *out = path;
    return true;
  }
  std::string FromOem(std::string_view text) override {
    std::string out;
    for (char c : text) out += c == '\x82' ? std::string("\xC3\xA9") : std::string(1, c);
    return out;
  }

  // The paths opened for writing, in order.
  std::vector<std::string> opened;

 private:
  class Recording : public CountingFileSystem {
   public:
    Recording(FakeFileSystem& files, std::vector<std::string>* opened)
        : CountingFileSystem(files), opened_(opened) {}
    std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                    platform::WriteMode mode) override {
      opened_->push_back(path);
      return CountingFileSystem::OpenWrite(path, mode);
    }

   private:
    std::vector<std::string>* opened_;
  };
  Recording wide_;
};

}  // namespace cdmenu::testing
