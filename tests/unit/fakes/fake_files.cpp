/*
 * Injects faults into the headless file system, chosen by path. The two Add methods store an
 * ordinary file in the base class and note its folded path in a set. The overrides consult those
 * sets first and pass what remains to the base, so a path without a fault behaves as in the
 * headless system.
 */
#include "fakes/fake_files.h"

namespace cdmenu::testing {
namespace {

// A file that opens, but whose every read fails.
class FailingInput : public platform::InputFile {
 public:
  explicit FailingInput(uint64_t size) : size_(size) {}
  uint64_t Size() const override { return size_; }
  // Offsets up to and including the size succeed, so a caller gets past seeking and meets the
  // fault at its read.
  bool Seek(uint64_t offset) override { return offset <= size_; }
  long long Read(void*, size_t) override { return -1; }

 private:
  uint64_t size_;
};

}  // namespace

void FakeFileSystem::AddUnreadableFile(const std::string& path) {
  AddFile(path, "");
  unreadable_.insert(headless::FoldPath(path));
}

void FakeFileSystem::AddFileWithReadError(const std::string& path, const std::string& content) {
  AddFile(path, content);
  read_errors_.insert(headless::FoldPath(path));
}

platform::OpenResult FakeFileSystem::TestOpenForRead(const std::string& path) {
  ++test_opens[path];
  platform::OpenResult result;
  // Goes through the override below, so the marked faults show here too; the opened file is
  // dropped on return.
  OpenRead(path, &result);
  return result;
}

std::unique_ptr<platform::InputFile> FakeFileSystem::OpenRead(const std::string& path,
                                                              platform::OpenResult* result) {
  const std::string folded = headless::FoldPath(path);
  // HasFile comes first: a marked path whose file has since been removed gets the base's answer
  // for a missing file.
  if (HasFile(path) && unreadable_.count(folded)) {
    if (result) *result = platform::OpenResult::kFailed;
    return nullptr;
  }
  std::unique_ptr<platform::InputFile> file = headless::FileSystem::OpenRead(path, result);
  // The real size is kept, so only reading gives the fault away.
  if (file && read_errors_.count(folded)) return std::make_unique<FailingInput>(file->Size());
  return file;
}

std::unique_ptr<platform::OutputFile> FakeFileSystem::OpenWrite(const std::string& path,
                                                                platform::WriteMode mode) {
  if (HasFile(path) && unreadable_.count(headless::FoldPath(path))) return nullptr;
  return headless::FileSystem::OpenWrite(path, mode);
}

platform::CopyResult FakeFileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  if (!HasFile(from)) return headless::FileSystem::CopyFileTo(from, to);
  const std::string folded = headless::FoldPath(from);
  if (unreadable_.count(folded) || read_errors_.count(folded)) {
    return platform::CopyResult::kReadError;
  }
  // The limit itself still fits: with room for 10 bytes, 10 are copied and 11 fail. A target that
  // is a folder or has no parent is left to the base, whose own result applies.
  if (ParentExists(to) && !IsFolder(to) && Content(from).size() > copy_room_) {
    RemoveFile(to);  // an existing target was emptied before the disk filled up
    return platform::CopyResult::kDiskFull;
  }
  return headless::FileSystem::CopyFileTo(from, to);
}

}  // namespace cdmenu::testing
