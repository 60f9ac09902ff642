// libFuzzer target: any bytes as an archive, opened and extracted three
// times (with folders, again over those files, and flat) into an in-memory
// temporary folder.
// Besides the sanitizers' findings it stops on a broken promise of the
// extractor: a file created outside the target folder, a temporary file
// (~cdzN.tmp, the new data of a file that existed) or a file whose writing
// failed left behind, or an output file left open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/zip_extraction.h"
#include "common/run_error.h"
#include "fakes/fake_files.h"

namespace {

using cdmenu::platform::OutputFile;
using cdmenu::platform::WriteMode;

const char kArchive[] = "C:\\Temp\\in.zip";
const char kTarget[] = "C:\\Temp\\out";

// Writes fail once their total passes a budget, as on a full disk, so that
// archives of many entries sharing one well-packed stream stay small.
// A path whose write failed goes into `failed`.
class BudgetOutput : public OutputFile {
 public:
  BudgetOutput(std::unique_ptr<OutputFile> inner, size_t* left, std::set<std::string>* failed,
               std::string path)
      : inner_(std::move(inner)), left_(left), failed_(failed), path_(std::move(path)) {}
  bool Write(const void* data, size_t size) override {
    if (size > *left_) {
      failed_->insert(path_);
      return false;
    }
    *left_ -= size;
    return inner_->Write(data, size);
  }

 private:
  std::unique_ptr<OutputFile> inner_;
  size_t* left_;
  std::set<std::string>* failed_;
  std::string path_;
};

// The path with "." and ".." parts resolved as Windows resolves them; ".."
// above the drive stays where it is.
std::string Resolved(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "\\") + part;
  return out;
}

// In-memory files that resolve paths as a real file system does, so that a
// name climbing out of the target lands where it would on a disk, and that
// remember every temporary file opened for writing until it is renamed or
// removed: a file other than the one the entry being extracted names (a file
// that did not exist is written under its own name).
class WatchedFiles : public cdmenu::testing::FakeFileSystem {
 public:
  using OpenResult = cdmenu::platform::OpenResult;
  OpenResult TestOpenForRead(const std::string& path) override {
    return FakeFileSystem::TestOpenForRead(Resolved(path));
  }
  std::unique_ptr<cdmenu::platform::InputFile> OpenRead(const std::string& path,
                                                        OpenResult* result) override {
    return FakeFileSystem::OpenRead(Resolved(path), result);
  }
  std::unique_ptr<OutputFile> OpenWrite(const std::string& path, WriteMode mode) override {
    auto file = FakeFileSystem::OpenWrite(Resolved(path), mode);
    if (!file) return nullptr;
    if (Resolved(path) != Resolved(entry_target)) live.insert(Resolved(path));
    failed.erase(Resolved(path));
    return std::make_unique<BudgetOutput>(std::move(file), &budget, &failed, Resolved(path));
  }
  bool FileExists(const std::string& path) override {
    return FakeFileSystem::FileExists(Resolved(path));
  }
  bool FolderExists(const std::string& path) override {
    return FakeFileSystem::FolderExists(Resolved(path));
  }
  bool CreateFolder(const std::string& path) override {
    return FakeFileSystem::CreateFolder(Resolved(path));
  }
  cdmenu::platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override {
    return FakeFileSystem::CopyFileTo(Resolved(from), Resolved(to));
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    bool moved = FakeFileSystem::MoveFileTo(Resolved(from), Resolved(to), replace);
    if (moved) {
      live.erase(Resolved(from));
      failed.erase(Resolved(from));
    }
    return moved;
  }
  bool RemoveFile(const std::string& path) override {
    bool removed = FakeFileSystem::RemoveFile(Resolved(path));
    if (removed) {
      live.erase(Resolved(path));
      failed.erase(Resolved(path));
    }
    return removed;
  }
  std::set<std::string> live;
  std::set<std::string> failed;  // written in part: must not stay
  std::string entry_target;      // the file of the entry being extracted
  size_t budget = 1024 * 1024;
};

bool Inside(const std::string& path) {
  std::string prefix = std::string(kTarget) + "\\";
  return path == kTarget || path.compare(0, prefix.size(), prefix) == 0;
}

void Check(bool condition, const char* what, const std::string& path) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s: %s\n", what, path.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WatchedFiles files;
  files.AddFolder("C:\\Temp");
  files.AddFile(kArchive, std::string(reinterpret_cast<const char*>(data), size));
  uint8_t choice = size > 0 ? data[size - 1] : 0;
  {
    cdmenu::ZipExtractionClass zip(files);
    int events = 0;
    zip.events.status = [&events, &files](const std::string& text) {
      ++events;
      const std::string extracting = "Extracting ...\\";
      if (text.compare(0, extracting.size(), extracting) == 0) {
        files.entry_target = std::string(kTarget) + "\\" + text.substr(extracting.size());
      }
    };
    zip.events.ZipError = [&events](int32_t, const std::string&) { ++events; };
    zip.events.Progress = [choice](int32_t percent, bool& cancel) {
      cancel = (choice & 0x80) && percent >= (choice & 0x7F);
    };
    // With folders, then over those files, then without folders.
    const bool passes[][2] = {{true, false}, {true, true}, {false, true}};
    for (const auto& [preserve_path, overwrite] : passes) {
      try {
        if (zip.OpenZip(kArchive)) zip.Extract(kTarget, preserve_path, overwrite);
      } catch (const cdmenu::RunError&) {
        // A file-system failure reaches the caller: allowed.
      }
    }
    zip.CloseZip();
  }
  Check(files.open_output_files() == 0, "output left open", "");
  for (const std::string& path : files.live) Check(false, "temporary file left", path);
  for (const std::string& path : files.failed) {
    Check(!files.FileExists(path), "file left after its writing failed", path);
  }
  for (const auto& [path, content] : files.files()) {
    Check(path == kArchive || Inside(path), "file outside the target", path);
  }
  for (const std::string& folder : files.folders()) {
    Check(folder == "C:" || folder == "C:\\Temp" || Inside(folder), "folder outside the target",
          folder);
  }
  return 0;
}
