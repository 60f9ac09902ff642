// Files and folders. Paths are ANSI texts with backslashes on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace cdmenu::platform {

enum class OpenResult {
  kOk,
  kNotFound,  // the file does not exist (its folder does)
  kFailed,    // anything else: missing folder, access denied, a folder's name
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual uint64_t Size() const = 0;
  // Moves to an absolute offset; false (position unchanged) when it fails.
  virtual bool Seek(uint64_t offset) = 0;
  // Reads up to `size` bytes at the current position; returns the count read
  // (0 at the end of the file), or -1 on a read error.
  virtual long long Read(void* buffer, size_t size) = 0;
};

// A modification time: seconds since 1970-01-01 00:00:00, counted on the
// UTC clock or, for the DOS times of zip archives, on the local clock.
struct FileTime {
  int64_t seconds = 0;
  bool local = false;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all bytes; each call reaches the file before it returns (no
  // buffering in the process), so what was written survives a crash.
  virtual bool Write(const void* data, size_t size) = 0;
  // Sets the file's modification time, which later writes change again;
  // false when the system refuses it or the file kind cannot set it.
  virtual bool SetModifiedTime(const FileTime&) { return false; }
  // True when the last Write that failed found the drive full; false for
  // any other failure and for files that cannot tell.
  virtual bool DiskFull() const { return false; }
};

// How a copy ended. A copy that fails leaves no partial target behind (an
// existing target it could not open stays as it was).
enum class CopyResult {
  kOk,
  kNotFound,   // the source file or its folder does not exist
  kReadError,  // the source exists but could not be opened or read through
  kDiskFull,   // the target's disk has no room for the copy
  kFailed,     // the target could not be made or written for another reason
};

// What a path names.
enum class PathKind { kNothing, kFile, kFolder };

enum class WriteMode {
  kReplace,  // create or empty
  kAppend,   // create or keep, new data goes to the end
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens the file for reading and closes it again.
  virtual OpenResult TestOpenForRead(const std::string& path) = 0;
  // nullptr on failure, with the reason in *result when given.
  virtual std::unique_ptr<InputFile> OpenRead(const std::string& path, OpenResult* result) = 0;
  // Opens for writing; other processes may read and append while it is open.
  // nullptr on failure.
  virtual std::unique_ptr<OutputFile> OpenWrite(const std::string& path, WriteMode mode) = 0;

  virtual bool FileExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // A file, a folder or nothing: one look where the system allows it (the
  // zip extractor asks this for every file it writes).
  virtual PathKind KindOf(const std::string& path) {
    if (FolderExists(path)) return PathKind::kFolder;
    return FileExists(path) ? PathKind::kFile : PathKind::kNothing;
  }
  // Creates one folder whose parent exists; true also when it exists already.
  virtual bool CreateFolder(const std::string& path) = 0;
  // Copies a file, replacing an existing target; says why a copy failed.
  virtual CopyResult CopyFileTo(const std::string& from, const std::string& to) = 0;
  // Renames a file, replacing an existing target when `replace` is set.
  virtual bool MoveFileTo(const std::string& from, const std::string& to, bool replace) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  // The bytes this process may still write on the drive that holds the
  // existing folder `folder`; nullopt when the system cannot tell.
  virtual std::optional<uint64_t> FreeSpace(const std::string& folder) {
    (void)folder;
    return std::nullopt;
  }
};

}  // namespace cdmenu::platform
