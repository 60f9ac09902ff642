// The system's own zip reader: opens an archive, walks its central directory
// and writes each entry below a target folder, reporting progress, status
// texts and errors through its events.
//
// Memory stays bounded whatever the size of the archive or of an entry: the
// end record is found by reading blocks backwards, the directory is read
// through a small window and each entry is decoded in blocks into a temporary
// file beside its target, which takes the target's name only when its CRC-32
// matches. Only the check for overlapping entries grows with the archive: it
// keeps three numbers per entry while it runs, before any entry is written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "actions/zip_extraction_events.h"
#include "platform/files.h"
#include "platform/unicode_files.h"

namespace cdmenu {
namespace zip {
class BlockReader;
struct DirectoryLayout;
}  // namespace zip

// Why the last Extract wrote no entry at all, when the archive as a whole
// was refused after its directory was read.
struct ExtractRefusal {
  enum class Reason {
    kNone,
    kOverlapped,  // entries share their data: damaged, a possible zip bomb
    kNoSpace,     // the entries declare more bytes than the drive has free
  };
  Reason reason = Reason::kNone;
  uint64_t needed = 0;  // kNoSpace: the bytes the entries declare
  uint64_t free = 0;    // kNoSpace: the bytes free on the folder's drive
};

class ZipExtractionClass {
 public:
  // zlib's version text, or nullptr when zlib is not there.
  using ZlibVersionSource = const char* (*)();
  static const char* LinkedZlibVersion();

  // `files` opens the archive and makes the target folder (ANSI paths).
  // Entries are written through `unicode` when given, so that any name
  // survives, with names in the OEM code page decoded by it; without it,
  // through `files` with UTF-8 paths and code page 437.
  explicit ZipExtractionClass(platform::FileSystem& files,
                              ZlibVersionSource version_source = &LinkedZlibVersion,
                              platform::UnicodeFiles* unicode = nullptr);
  // Closes the archive without raising events.
  ~ZipExtractionClass();

  ZipExtractionClass(const ZipExtractionClass&) = delete;
  ZipExtractionClass& operator=(const ZipExtractionClass&) = delete;

  // Closes any open archive, then opens `zip_path` and looks for its end
  // record. True when it was found. False with ZipError 10 when there is no
  // such file, or with ZipError 2 when the file holds no end record (the
  // file then stays open until CloseZip). Throws RunError when the file
  // exists but cannot be opened or read.
  bool OpenZip(const std::string& zip_path);

  // Writes the entries of the open archive below `folder_path`, creating the
  // folder (one level) when missing. With `preserve_path` the entries'
  // folders are made below it, without it every file lands in it directly.
  // An existing file is replaced only with `overwrite`, and only by data
  // that passed its CRC. The directory is checked whole first: a damaged
  // one (ZipError 14) or one spanning several disks (ZipError 14) writes
  // nothing, and so does one whose entries overlap (ZipError 14, refusal
  // kOverlapped) or declare more bytes than the folder's drive has free
  // (ZipError 18, refusal kNoSpace; not checked when the file system cannot
  // tell the free space). True when every entry was written; a failing
  // entry raises its
  // ZipError, the walk goes on and the result is False (an existing file
  // kept without Overwrite, ZipError 11, is no failure). False also when
  // zlib is missing, no archive is open, the folder cannot be created or a
  // listener cancelled. Throws RunError when a file or folder cannot be
  // created, written or renamed, or the archive cannot be read, and when a
  // listener closed or replaced the archive during the walk; no partial
  // file stays behind. Decoding never writes more than an entry declares,
  // and a full drive ends the walk at once with RunError 61 (Disk full).
  bool Extract(const std::string& folder_path, bool preserve_path, bool overwrite);

  // Why the last Extract refused the whole archive; reason kNone when it did
  // not, or when no Extract ran since the archive was opened.
  const ExtractRefusal& refusal() const { return refusal_; }

  // Closes the archive (raising status "Zip Closed" when one was open).
  void CloseZip();

  // zlib's version text; empty, with ZipError 1, when zlib is missing.
  std::string ZLibVersion();

  ZipExtractionEvents events;

 private:
  // Walks the directory from the end record on; the result of Extract
  // before its closing status text, or nullopt when a listener cancelled.
  std::optional<bool> Walk(const std::string& folder_path, bool preserve_path, bool overwrite);
  // Refuses the archive as a whole, with its ZipError and refusal_; false
  // when it may be written.
  bool Refused(zip::BlockReader& directory, const zip::DirectoryLayout& layout,
               const std::string& folder_path);

  platform::FileSystem& files_;
  ZlibVersionSource version_source_;
  platform::UnicodeFiles* unicode_;
  std::string zip_path_;
  // Shared with a running walk, which stays safe when a listener closes it.
  std::shared_ptr<platform::InputFile> archive_;
  bool end_found_ = false;
  uint64_t end_offset_ = 0;
  ExtractRefusal refusal_;
};

}  // namespace cdmenu
