// libFuzzer target: any bytes as an archive, opened and extracted three
// times (with folders, again over those files, and flat) into an in-memory
// temporary folder.
// Besides the sanitizers' findings it stops on a broken promise of the
// extractor: a file created outside the target folder, a temporary file
// left behind, or an output file left open.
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
class BudgetOutput : public OutputFile {
 public:
  BudgetOutput(std::unique_ptr<OutputFile> inner, size_t* left)
      : inner_(std::move(inner)), left_(left) {}
  bool Write(const void* data, size_t size) override {
    if (size > *left_) return false;
    *left_ -= size;
    return inner_->Write(data, size);
  }

 private:
  std::unique_ptr<OutputFile> inner_;
  size_t* left_;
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
// remember every file opened for writing until it is renamed or removed.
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
    live.insert(Resolved(path));
    return std::make_unique<BudgetOutput>(std::move(file), &budget);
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
  bool CopyFileTo(const std::string& from, const std::string& to) override {
    return FakeFileSystem::CopyFileTo(Resolved(from), Resolved(to));
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    bool moved = FakeFileSystem::MoveFileTo(Resolved(from), Resolved(to), replace);
    if (moved) live.erase(Resolved(from));
    return moved;
  }
  bool RemoveFile(const std::string& path) override {
    bool removed = FakeFileSystem::RemoveFile(Resolved(path));
    if (removed) live.erase(Resolved(path));
    return removed;
  }
  std::set<std::string> live;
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
    zip.events.status = [&events](const std::string&) { ++events; };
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
  for (const auto& [path, content] : files.files()) {
    Check(path == kArchive || Inside(path), "file outside the target", path);
  }
  for (const std::string& folder : files.folders()) {
    Check(folder == "C:" || folder == "C:\\Temp" || Inside(folder), "folder outside the target",
          folder);
  }
  return 0;
}
