// Unpacking an archive into a folder, as a click does it: the one seam
// between a click and the zip reader, so that a front end that only looks
// at what a click would do (cdcheck) unpacks nothing.
#pragma once

#include <cstdint>
#include <string>

namespace cdmenu {

// How far the unpacking is, for the download window's strip.
class UnpackProgress {
 public:
  virtual ~UnpackProgress() = default;
  // `permille` of the entries done, `written` bytes written so far.
  virtual void Unpacking(int permille, uint64_t written) = 0;
  // Lets pending window events run.
  virtual void DoEvents() = 0;
};

struct UnpackOutcome {
  enum class Result {
    kUnpacked,    // every entry was written
    kCannotOpen,  // the file is no archive (or no longer there)
    kDiskFull,    // the drive filled up while writing
    kNoSpace,     // refused: the entries declare more than the drive has free
    kOverlapped,  // refused: entries share their data, a possible zip bomb
    kFailed,      // any other failure
  };
  Result result = Result::kUnpacked;
  uint64_t needed = 0;  // kNoSpace: the bytes the entries declare
  uint64_t free = 0;    // kNoSpace: the bytes free on the folder's drive
  // kFailed: the extractor's words for its first failure ("Data checksum
  // error in ...", "The name ... leads outside ..."); empty when it gave none.
  std::string reason;
  bool damaged = false;  // kFailed: the archive's records or data are damaged
  // kUnpacked: the entries are in the folder to be looked at; false where
  // nothing was really written (a front end that only tells what a click
  // would do).
  bool written = false;
};

class ArchiveUnpacker {
 public:
  virtual ~ArchiveUnpacker() = default;
  // Unpacks `archive` below `folder`, keeping the entries' folders and
  // replacing files that are there. Reports to `progress` when given.
  // Raises RunError 53 when the archive's file is missing; other errors are
  // outcomes. Leaves what it wrote: removing it is the caller's choice.
  virtual UnpackOutcome Unpack(const std::string& archive, const std::string& folder,
                               UnpackProgress* progress) = 0;
};

}  // namespace cdmenu
