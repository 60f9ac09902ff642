/*
 * Serves the file and folder operations of the cdmenu platform interface with POSIX calls.
 * PosixFileSystem keeps no state between calls: it turns a path into native form, asks the system,
 * and reports failure through the return value. Opened files come back as objects that own their
 * descriptor through Descriptor, so dropping the pointer closes the file. CopyFileTo is built from
 * the class's own open and remove methods and reads errno after a failed open or write to learn
 * the cause.
 */
#include "posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace cdunzip {
namespace {

using cdmenu::platform::OpenResult;

// A file descriptor closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same number twice, and by the second close that number may belong to
  // another open file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

class PosixInput : public cdmenu::platform::InputFile {
 public:
  PosixInput(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t Size() const override { return size_; }
  bool Seek(uint64_t offset) override {
    return lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) >= 0;
  }
  long long Read(void* buffer, size_t size) override {
    // A signal can interrupt the read before any data arrives, so that case is tried again.
    // Otherwise the count is passed on: it may be less than asked for, 0 at the end of the file,
    // or negative on an error.
    for (;;) {
      ssize_t n = read(fd_.get(), buffer, size);
      if (n >= 0 || errno != EINTR) return n;
    }
  }

 private:
  Descriptor fd_;
  uint64_t size_;
};

class PosixOutput : public cdmenu::platform::OutputFile {
 public:
  explicit PosixOutput(int fd) : fd_(fd) {}
  bool Write(const void* data, size_t size) override {
    const char* p = static_cast<const char*>(data);
    // The system may take only part of the data. With 10 bytes to write and 4 taken, p moves on by
    // 4 and the next round offers the remaining 6.
    while (size > 0) {
      ssize_t n = write(fd_.get(), p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        disk_full_ = n < 0 && errno == ENOSPC;
        return false;
      }
      p += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  // Belongs after the last Write, since a later write sets the modified time anew.
  bool SetModifiedTime(const cdmenu::platform::FileTime& time) override {
    time_t seconds = static_cast<time_t>(time.seconds);
    // A local time holds clock fields counted as if they were UTC. gmtime_r takes them apart and
    // mktime reads them in the system's zone: 43200 is 12:00, which one hour ahead of UTC becomes
    // 39600.
    if (time.local) {
      struct tm fields;
      if (gmtime_r(&seconds, &fields) == nullptr) return false;
      // gmtime_r leaves this at 0, which would shift summer times; -1 lets mktime decide whether
      // daylight saving applies on that date.
      fields.tm_isdst = -1;
      seconds = mktime(&fields);
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; tv_sec is ignored with this value.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = seconds;
    times[1].tv_nsec = 0;
    return futimens(fd_.get(), times) == 0;
  }
  bool DiskFull() const override { return disk_full_; }

 private:
  Descriptor fd_;
  bool disk_full_ = false;
};

// Follows symbolic links, so a link to a file counts as a file. Any failure of stat gives false.
bool StatIs(const std::string& path, mode_t kind) {
  struct stat info;
  return stat(NativePath(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

bool ParentExists(const std::string& native) {
  size_t slash = native.rfind('/');
  // A bare name lies in the current folder. For "/a" the slash is at 0, where substr would give an
  // empty path, hence the "/" below.
  if (slash == std::string::npos) return true;
  struct stat info;
  std::string parent = slash == 0 ? "/" : native.substr(0, slash);
  return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string NativePath(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

OpenResult PosixFileSystem::TestOpenForRead(const std::string& path) {
  OpenResult result;
  // The returned file is dropped at once, which closes it again; only the result is kept.
  OpenRead(path, &result);
  return result;
}

std::unique_ptr<cdmenu::platform::InputFile> PosixFileSystem::OpenRead(const std::string& path,
                                                                       OpenResult* result) {
  std::string native = NativePath(path);
  OpenResult r = OpenResult::kOk;
  int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0) {
    // ENOENT also comes when a folder on the way is missing; only a missing file in an existing
    // folder is kNotFound. errno is tested first because ParentExists may change it.
    r = errno == ENOENT && ParentExists(native) ? OpenResult::kNotFound : OpenResult::kFailed;
  } else if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A folder can be opened for reading too, so the type is tested after open. No PosixInput owns
    // the descriptor yet, so it is closed by hand.
    close(fd);
    r = OpenResult::kFailed;
  }
  if (result) *result = r;
  if (r != OpenResult::kOk) return nullptr;
  return std::make_unique<PosixInput>(fd, static_cast<uint64_t>(info.st_size));
}

std::unique_ptr<cdmenu::platform::OutputFile> PosixFileSystem::OpenWrite(
    const std::string& path, cdmenu::platform::WriteMode mode) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC |
              (mode == cdmenu::platform::WriteMode::kReplace ? O_TRUNC : O_APPEND);
  int fd = open(NativePath(path).c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixOutput>(fd);
}

bool PosixFileSystem::FileExists(const std::string& path) { return StatIs(path, S_IFREG); }

bool PosixFileSystem::FolderExists(const std::string& path) { return StatIs(path, S_IFDIR); }

bool PosixFileSystem::CreateFolder(const std::string& path) {
  if (mkdir(NativePath(path).c_str(), 0755) == 0) return true;
  // EEXIST is also given when a file has that name, so success needs a folder there.
  return errno == EEXIST && FolderExists(path);
}

cdmenu::platform::CopyResult PosixFileSystem::CopyFileTo(const std::string& from,
                                                         const std::string& to) {
  using cdmenu::platform::CopyResult;
  cdmenu::platform::OpenResult opened = cdmenu::platform::OpenResult::kFailed;
  auto in = OpenRead(from, &opened);
  if (!in) {
    return opened == cdmenu::platform::OpenResult::kNotFound ? CopyResult::kNotFound
                                                             : CopyResult::kReadError;
  }
  auto out = OpenWrite(to, cdmenu::platform::WriteMode::kReplace);
  if (!out) return errno == ENOSPC ? CopyResult::kDiskFull : CopyResult::kFailed;
  char buffer[64 * 1024];
  CopyResult result = CopyResult::kOk;
  for (;;) {
    long long n = in->Read(buffer, sizeof buffer);
    // A count of 0 leaves the result at kOk and ends the loop as a finished copy.
    if (n < 0) result = CopyResult::kReadError;
    if (n <= 0) break;
    if (!out->Write(buffer, static_cast<size_t>(n))) {
      result = errno == ENOSPC ? CopyResult::kDiskFull : CopyResult::kFailed;
      break;
    }
  }
  if (result != CopyResult::kOk) {
    // Closed before the unlink, as the space of a partial copy is freed only when no descriptor
    // holds it.
    out.reset();
    RemoveFile(to);
  }
  return result;
}

bool PosixFileSystem::MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  std::string source = NativePath(from);
  std::string target = NativePath(to);
  if (!replace) {
    // One call that never replaces; file systems without it get a test first.
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    // These two mean that the no-replace flag is not supported; any other error, such as an
    // existing target, is the final answer.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat info;
    // lstat does not follow links, so even a link that points nowhere counts as an existing
    // target.
    if (lstat(target.c_str(), &info) == 0) return false;
  }
  // rename works only within one file system; across two it fails, and nothing is copied instead.
  return rename(source.c_str(), target.c_str()) == 0;
}

bool PosixFileSystem::RemoveFile(const std::string& path) {
  return unlink(NativePath(path).c_str()) == 0;
}

std::optional<uint64_t> PosixFileSystem::FreeSpace(const std::string& folder) {
  struct statvfs info;
  if (statvfs(NativePath(folder).c_str(), &info) != 0) return std::nullopt;
  // Blocks open to ordinary users times the unit they are counted in: 1000 blocks of 4096 bytes
  // give 4096000. The cast comes first so that the product is formed in 64 bits.
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace cdunzip
