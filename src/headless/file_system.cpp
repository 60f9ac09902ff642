/*
 * Keeps file contents under the path first written and finds them through a second map keyed by
 * the folded path, so any spelling that folds alike reaches the same entry. Reads look in memory
 * first and then on the mounted host folder, while writes, copies and moves change memory alone,
 * so a file in memory hides the host file of the same path. Open outputs write straight into the
 * stored strings and watch the `erasures_` counter to learn when their pointer may have gone
 * stale. Creating a file through OpenWrite, CopyFileTo or MoveFileTo needs an existing parent,
 * whereas AddFile makes its own folders.
 */
#include "headless/file_system.h"

#include <algorithm>

#include "headless/host_folder.h"
#include "headless/memory_input.h"
#include "headless/path_names.h"

namespace cdmenu::headless {

// Writes into its file system's memory, as far as the limited drive allows.
class FileSystem::Output : public platform::OutputFile {
 public:
  // The counter is shared, so the destructor can still lower it after the file system is gone.
  // Write uses `owner_` and needs the file system alive.
  Output(FileSystem* owner, std::string path, std::shared_ptr<int> open_count)
      : owner_(owner),
        path_(std::move(path)),
        folded_(FoldPath(path_)),
        open_count_(std::move(open_count)) {
    ++*open_count_;
  }
  ~Output() override { --*open_count_; }
  bool Write(const void* data, size_t size) override {
    // A std::map leaves pointers to its values valid until that element is erased, so the pointer
    // holds while the counter stands still. After an erasure the name is looked up again, and a
    // file recreated under it receives the further writes.
    if (!file_ || erasures_ != owner_->erasures_) {  // the file may have gone meanwhile
      erasures_ = owner_->erasures_;
      auto name = owner_->file_names_.find(folded_);
      file_ = name == owner_->file_names_.end() ? nullptr : &owner_->files_[name->second];
    }
    std::string* file = file_;
    if (!file) return false;  // deleted while open
    // With 3 bytes free, a write of 5 stores 3, sets `full_` and returns false. Each write asks
    // anew, so a later one can succeed once space has been freed.
    std::optional<uint64_t> free = owner_->FreeFor(path_);
    size_t fits = free ? static_cast<size_t>(std::min<uint64_t>(size, *free)) : size;
    file->append(static_cast<const char*>(data), fits);
    full_ = fits < size;
    return !full_;
  }
  bool DiskFull() const override { return full_; }

 private:
  FileSystem* owner_;
  std::string path_;
  std::string folded_;
  std::string* file_ = nullptr;  // in owner_->files_, while no file was erased
  uint64_t erasures_ = 0;
  std::shared_ptr<int> open_count_;
  bool full_ = false;
};

FileSystem::FileSystem() = default;
FileSystem::~FileSystem() = default;

void FileSystem::AddFolder(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  for (std::string f = folder; !f.empty(); f = ParentOf(f)) {
    // The first spelling stays: adding a known folder in other letter case changes neither
    // container.
    if (folder_names_.emplace(FoldPath(f), f).second) folders_.insert(f);
  }
}

void FileSystem::AddFile(const std::string& path, const std::string& content) {
  AddFolder(ParentOf(path));
  Store(path) = content;
}

std::string* FileSystem::Find(const std::string& path) {
  auto name = file_names_.find(FoldPath(path));
  return name == file_names_.end() ? nullptr : &files_[name->second];
}

const std::string* FileSystem::Find(const std::string& path) const {
  auto name = file_names_.find(FoldPath(path));
  return name == file_names_.end() ? nullptr : &files_.at(name->second);
}

// An existing file keeps both its content and its first spelling, whatever the case of `path`. The
// reference holds until that file is erased.
std::string& FileSystem::Store(const std::string& path) {
  auto [name, added] = file_names_.emplace(FoldPath(path), path);
  std::string& file = files_[name->second];
  if (added) file.clear();
  return file;
}

bool FileSystem::Erase(const std::string& path) {
  auto name = file_names_.find(FoldPath(path));
  if (name == file_names_.end()) return false;
  // The content goes first, because its key is read from the name entry erased next.
  files_.erase(name->second);
  file_names_.erase(name);
  ++erasures_;
  return true;
}

bool FileSystem::HasFile(const std::string& path) const { return Find(path) != nullptr; }

std::string FileSystem::Content(const std::string& path) const {
  const std::string* file = Find(path);
  return file ? *file : std::string();
}

void FileSystem::MountHostFolder(const std::string& drive, const std::string& host_folder) {
  drive_ = drive;
  host_folder_ = host_folder;
}

std::string FileSystem::Host(const std::string& path) const {
  return host_folder_.empty() ? std::string() : HostPath(host_folder_, drive_, path);
}

std::string FileSystem::HostFileOf(const std::string& path) const {
  return Find(path) ? std::string() : HostFile(path);
}

std::string FileSystem::HostFile(const std::string& path) const {
  std::string host = Host(path);
  return !host.empty() && HostKindOf(host) == HostKind::kFile ? host : std::string();
}

bool FileSystem::IsFile(const std::string& path) const {
  return Find(path) || !HostFile(path).empty();
}

bool FileSystem::IsFolder(const std::string& path) const {
  if (folder_names_.count(FoldPath(path))) return true;
  std::string host = Host(path);
  return !host.empty() && HostKindOf(host) == HostKind::kFolder;
}

bool FileSystem::ParentExists(const std::string& path) const {
  std::string parent = ParentOf(path);
  // A path for which ParentOf gives nothing needs no folder entry.
  return parent.empty() || IsFolder(parent);
}

bool FileSystem::Bytes(const std::string& path, std::string* bytes) const {
  if (const std::string* file = Find(path)) {
    *bytes = *file;
    return true;
  }
  std::string host = HostFile(path);  // not in memory
  if (host.empty()) return false;
  std::shared_ptr<const std::string> cached = CachedHostFile(host);
  // The host file exists but could not be read. OpenRead reports this as kFailed and CopyFileTo as
  // kReadError, not as a missing file.
  if (!cached) return false;
  *bytes = *cached;
  return true;
}

platform::OpenResult FileSystem::TestOpenForRead(const std::string& path) {
  // A host file passes on its kind alone, without being read, so OpenRead can still fail on it.
  // For other paths OpenRead is called just for its reason.
  if (IsFile(path)) return platform::OpenResult::kOk;
  platform::OpenResult result;
  OpenRead(path, &result);
  return result;
}

std::unique_ptr<platform::InputFile> FileSystem::OpenRead(const std::string& path,
                                                          platform::OpenResult* result) {
  std::string bytes;
  platform::OpenResult r = platform::OpenResult::kOk;
  if (!Bytes(path, &bytes)) {
    // Not found means that the folder is there and the name is free. A missing parent, a path that
    // is itself a folder and an unreadable host file all give kFailed.
    r = ParentExists(path) && !IsFolder(path) && !IsFile(path) ? platform::OpenResult::kNotFound
                                                               : platform::OpenResult::kFailed;
  }
  if (result) *result = r;
  if (r != platform::OpenResult::kOk) return nullptr;
  return std::make_unique<MemoryInput>(std::move(bytes));
}

std::unique_ptr<platform::OutputFile> FileSystem::OpenWrite(const std::string& path,
                                                            platform::WriteMode mode) {
  if (!ParentExists(path) || IsFolder(path)) return nullptr;
  if (!Find(path)) {
    std::string before;
    // Appending to a host file first copies its bytes into memory, where the output continues
    // them. Replacing starts from an empty file that hides the host's.
    if (mode == platform::WriteMode::kAppend) Bytes(path, &before);  // a host file
    Store(path) = before;
  } else if (mode == platform::WriteMode::kReplace) {
    Find(path)->clear();
  }
  return std::make_unique<Output>(this, path, open_outputs_);
}

bool FileSystem::FileExists(const std::string& path) { return IsFile(path); }

bool FileSystem::FolderExists(const std::string& path) { return IsFolder(path); }

bool FileSystem::CreateFolder(const std::string& path) {
  // An existing folder counts as success. Unlike AddFolder, a new one needs its parent to exist
  // already.
  if (IsFolder(path)) return true;
  if (IsFile(path) || !ParentExists(path)) return false;
  AddFolder(path);
  return true;
}

platform::CopyResult FileSystem::CopyFileTo(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!IsFile(from)) return platform::CopyResult::kNotFound;
  if (!Bytes(from, &bytes)) return platform::CopyResult::kReadError;
  if (!ParentExists(to) || IsFolder(to)) return platform::CopyResult::kFailed;
  std::string* old = Find(to);
  std::optional<uint64_t> free = FreeFor(to);
  // The old target's bytes count as free because they are overwritten: with 10 bytes free and a
  // target of 5, a copy of 15 fits and one of 16 does not.
  if (free && bytes.size() > *free + (old ? old->size() : 0)) {
    Erase(to);  // an existing target was emptied before the disk filled up
    return platform::CopyResult::kDiskFull;
  }
  Store(to) = std::move(bytes);
  return platform::CopyResult::kOk;
}

bool FileSystem::MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  std::string* file = Find(from);  // the host's files stay where they are
  if (!file || !ParentExists(to) || IsFolder(to)) return false;
  if (IsFile(to) && !replace) return false;
  // The content is taken out before both names are erased, so moving a file onto itself with
  // `replace` keeps its data. Erasing the target also drops its old spelling, and the file is then
  // listed under `to` as given here.
  std::string data = std::move(*file);
  Erase(from);
  Erase(to);
  Store(to) = std::move(data);
  return true;
}

// Touches memory only: a host file of the same path shows through again, and a path found only on
// the host gives false.
bool FileSystem::RemoveFile(const std::string& path) { return Erase(path); }

void FileSystem::LimitDrive(const std::string& root, uint64_t free) {
  // Must be set first, since UsedOnLimitedDrive reads it. The limit is kept as a fixed total: 100
  // bytes used and 50 free give 150, and erasing 30 later leaves 80 free.
  limited_root_ = root;
  limited_bytes_ = UsedOnLimitedDrive() + free;
}

uint64_t FileSystem::UsedOnLimitedDrive() const {
  uint64_t used = 0;
  const std::string root = FoldPath(limited_root_);
  for (const auto& [path, content] : files_) {
    if (!limited_root_.empty() && FoldPath(path).compare(0, root.size(), root) == 0) {
      used += content.size();
    }
  }
  return used;
}

std::optional<uint64_t> FileSystem::FreeFor(const std::string& path) const {
  if (limited_root_.empty() ||
      FoldPath(path).compare(0, FoldPath(limited_root_).size(), FoldPath(limited_root_)) != 0) {
    return std::nullopt;
  }
  uint64_t used = UsedOnLimitedDrive();
  // AddFile does not check the limit and can push use past the total; the comparison then gives 0
  // instead of letting the unsigned difference wrap around.
  return used < limited_bytes_ ? limited_bytes_ - used : 0;
}

std::optional<uint64_t> FileSystem::FreeSpace(const std::string& folder) {
  // The added backslash lets a bare "C:" match the limited root "C:\".
  return FreeFor(folder + "\\");
}

}  // namespace cdmenu::headless
