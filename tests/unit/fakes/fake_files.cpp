#include "fakes/fake_files.h"

#include <algorithm>
#include <cstring>

namespace cdmenu::testing {
namespace {

class FakeInput : public platform::InputFile {
 public:
  FakeInput(std::string data, bool read_error) : data_(std::move(data)), fails_(read_error) {}
  uint64_t Size() const override { return data_.size(); }
  bool Seek(uint64_t offset) override {
    if (offset > data_.size()) return false;
    pos_ = offset;
    return true;
  }
  long long Read(void* buffer, size_t size) override {
    if (fails_) return -1;
    size_t n = std::min<uint64_t>(size, data_.size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    return static_cast<long long>(n);
  }

 private:
  std::string data_;
  bool fails_;
  uint64_t pos_ = 0;
};

}  // namespace

// Writes into its file system's map, as far as the limited drive allows.
class FakeOutput : public platform::OutputFile {
 public:
  FakeOutput(FakeFileSystem* owner, std::string path, std::shared_ptr<int> open_count)
      : owner_(owner), path_(std::move(path)), open_count_(std::move(open_count)) {
    ++*open_count_;
  }
  ~FakeOutput() override { --*open_count_; }
  bool Write(const void* data, size_t size) override {
    auto it = owner_->files_.find(path_);
    if (it == owner_->files_.end()) return false;  // deleted while open
    std::optional<uint64_t> free = owner_->FreeFor(path_);
    size_t fits = free ? static_cast<size_t>(std::min<uint64_t>(size, *free)) : size;
    it->second.append(static_cast<const char*>(data), fits);
    full_ = fits < size;
    return !full_;
  }
  bool DiskFull() const override { return full_; }

 private:
  FakeFileSystem* owner_;
  std::string path_;
  std::shared_ptr<int> open_count_;
  bool full_ = false;
};

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

FakeFileSystem::FakeFileSystem() = default;

void FakeFileSystem::AddFolder(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  for (std::string f = folder; !f.empty(); f = ParentOf(f)) folders_.insert(f);
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& content) {
  AddFolder(ParentOf(path));
  files_[path] = content;
}

void FakeFileSystem::AddUnreadableFile(const std::string& path) {
  AddFile(path, "");
  unreadable_.insert(path);
}

void FakeFileSystem::AddFileWithReadError(const std::string& path, const std::string& content) {
  AddFile(path, content);
  read_errors_.insert(path);
}

bool FakeFileSystem::HasFile(const std::string& path) const { return files_.count(path) > 0; }

std::string FakeFileSystem::Content(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? std::string() : it->second;
}

bool FakeFileSystem::ParentExists(const std::string& path) const {
  std::string parent = ParentOf(path);
  return parent.empty() || folders_.count(parent) > 0;
}

platform::OpenResult FakeFileSystem::TestOpenForRead(const std::string& path) {
  platform::OpenResult result;
  OpenRead(path, &result);
  return result;
}

std::unique_ptr<platform::InputFile> FakeFileSystem::OpenRead(const std::string& path,
                                                              platform::OpenResult* result) {
  platform::OpenResult r = platform::OpenResult::kOk;
  auto it = files_.find(path);
  if (it == files_.end()) {
    r = (ParentExists(path) && folders_.count(path) == 0) ? platform::OpenResult::kNotFound
                                                          : platform::OpenResult::kFailed;
  } else if (unreadable_.count(path)) {
    r = platform::OpenResult::kFailed;
  }
  if (result) *result = r;
  if (r != platform::OpenResult::kOk) return nullptr;
  return std::make_unique<FakeInput>(it->second, read_errors_.count(path) > 0);
}

std::unique_ptr<platform::OutputFile> FakeFileSystem::OpenWrite(const std::string& path,
                                                                platform::WriteMode mode) {
  if (!ParentExists(path) || folders_.count(path) || unreadable_.count(path)) return nullptr;
  if (mode == platform::WriteMode::kReplace || !files_.count(path)) files_[path].clear();
  return std::make_unique<FakeOutput>(this, path, open_outputs_);
}

bool FakeFileSystem::FileExists(const std::string& path) { return files_.count(path) > 0; }

bool FakeFileSystem::FolderExists(const std::string& path) { return folders_.count(path) > 0; }

bool FakeFileSystem::CreateFolder(const std::string& path) {
  if (folders_.count(path)) return true;
  if (files_.count(path) || !ParentExists(path)) return false;
  folders_.insert(path);
  return true;
}

platform::CopyResult FakeFileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end()) return platform::CopyResult::kNotFound;
  if (unreadable_.count(from) || read_errors_.count(from)) return platform::CopyResult::kReadError;
  if (!ParentExists(to) || folders_.count(to)) return platform::CopyResult::kFailed;
  if (it->second.size() > copy_room_) {
    files_.erase(to);  // an existing target was emptied before the disk filled up
    return platform::CopyResult::kDiskFull;
  }
  files_[to] = it->second;
  return platform::CopyResult::kOk;
}

bool FakeFileSystem::MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  auto it = files_.find(from);
  if (it == files_.end() || !ParentExists(to) || folders_.count(to)) return false;
  if (files_.count(to) && !replace) return false;
  std::string data = it->second;
  files_.erase(it);
  files_[to] = data;
  return true;
}

bool FakeFileSystem::RemoveFile(const std::string& path) { return files_.erase(path) > 0; }

void FakeFileSystem::LimitDrive(const std::string& root, uint64_t free) {
  limited_root_ = root;
  limited_bytes_ = UsedOnLimitedDrive() + free;
}

uint64_t FakeFileSystem::UsedOnLimitedDrive() const {
  uint64_t used = 0;
  for (const auto& [path, content] : files_) {
    if (!limited_root_.empty() && path.compare(0, limited_root_.size(), limited_root_) == 0) {
      used += content.size();
    }
  }
  return used;
}

std::optional<uint64_t> FakeFileSystem::FreeFor(const std::string& path) const {
  if (limited_root_.empty() || path.compare(0, limited_root_.size(), limited_root_) != 0) {
    return std::nullopt;
  }
  uint64_t used = UsedOnLimitedDrive();
  return used < limited_bytes_ ? limited_bytes_ - used : 0;
}

std::optional<uint64_t> FakeFileSystem::FreeSpace(const std::string& folder) {
  return FreeFor(folder + "\\");
}

}  // namespace cdmenu::testing
