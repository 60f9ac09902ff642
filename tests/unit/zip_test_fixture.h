// The set-up shared by the ZipExtractionClass tests: an in-memory temporary
// folder, an archive in it, and every event written down as one line.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/zip_extraction.h"
#include "fakes/fake_files.h"
#include "zip_test_archive.h"

namespace cdmenu::testing {

// Files some of which refuse to be deleted or replaced, and that remember
// the modification time set on each file.
class ZipTestFiles : public FakeFileSystem {
 public:
  bool RemoveFile(const std::string& path) override {
    return undeletable.count(path) == 0 && FakeFileSystem::RemoveFile(path);
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    if (undeletable.count(to) && FileExists(to)) return false;
    if (!FakeFileSystem::MoveFileTo(from, to, replace)) return false;
    auto time = times.find(from);
    if (time != times.end()) {
      times[to] = time->second;
      times.erase(from);
    }
    return true;
  }
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override {
    auto file = FakeFileSystem::OpenWrite(path, mode);
    if (!file) return nullptr;
    return std::make_unique<TimedOutput>(std::move(file), &times[path]);
  }
  std::set<std::string> undeletable;
  // Seconds, with "L" in front for the local clock; empty when never set.
  std::map<std::string, std::string> times;

 private:
  class TimedOutput : public platform::OutputFile {
   public:
    TimedOutput(std::unique_ptr<platform::OutputFile> inner, std::string* time)
        : inner_(std::move(inner)), time_(time) {}
    bool Write(const void* data, size_t size) override { return inner_->Write(data, size); }
    bool DiskFull() const override { return inner_->DiskFull(); }
    bool SetModifiedTime(const platform::FileTime& time) override {
      *time_ = (time.local ? "L" : "") + std::to_string(time.seconds);
      return true;
    }

   private:
    std::unique_ptr<platform::OutputFile> inner_;
    std::string* time_;
  };
};

class ZipExtractionFixture : public ::testing::Test {
 protected:
  static constexpr const char* kZip = "C:\\Temp\\pkg.zip";
  static constexpr const char* kOut = "C:\\Temp\\pkg";

  ZipExtractionFixture() {
    files_.AddFolder("C:\\Temp");
    Listen(zip_);
  }

  // Lines "status: text", "progress: 50", "error 5: text", "events".
  void Listen(ZipExtractionClass& zip) {
    zip.events.status = [this](const std::string& text) { log_.push_back("status: " + text); };
    zip.events.ZipError = [this](int32_t number, const std::string& text) {
      log_.push_back("error " + std::to_string(number) + ": " + text);
    };
    zip.events.Progress = [this](int32_t percent, bool& cancel) {
      log_.push_back("progress: " + std::to_string(percent));
      cancel = percent >= cancel_at_;
    };
    zip.events.DoEvents = [this] { log_.push_back("events"); };
  }

  void Put(TestArchive& archive) { files_.AddFile(kZip, archive.Build()); }

  // Opens the archive and extracts it into kOut; the log then holds only
  // what Extract raised.
  bool OpenAndExtract(bool preserve_path, bool overwrite) {
    EXPECT_TRUE(zip_.OpenZip(kZip));
    log_.clear();
    return zip_.Extract(kOut, preserve_path, overwrite);
  }

  // The files below kOut by their names relative to it.
  std::map<std::string, std::string> Extracted() const {
    std::map<std::string, std::string> out;
    std::string prefix = std::string(kOut) + "\\";
    for (const auto& [path, content] : files_.files()) {
      if (path.compare(0, prefix.size(), prefix) == 0) out[path.substr(prefix.size())] = content;
    }
    return out;
  }

  std::vector<std::string> Lines(const std::string& start) const {
    std::vector<std::string> out;
    for (const std::string& line : log_) {
      if (line.compare(0, start.size(), start) == 0) out.push_back(line);
    }
    return out;
  }

  ZipTestFiles files_;
  ZipExtractionClass zip_{files_};
  std::vector<std::string> log_;
  int32_t cancel_at_ = 1000;
};

}  // namespace cdmenu::testing
