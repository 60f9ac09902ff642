// Writing single directory entries of an open archive below a target folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "actions/zip_block_reader.h"
#include "actions/zip_entry_decoder.h"
#include "actions/zip_extraction_events.h"
#include "actions/zip_folder_maker.h"
#include "actions/zip_records.h"
#include "platform/files.h"

namespace cdmenu::zip {

constexpr size_t kEntryInputWindowSize = 256 * 1024;

struct ExtractOptions {
  std::string folder;  // the target folder, which exists
  bool preserve_path = false;
  bool overwrite = false;
  std::string archive_path;  // named in the damaged-archive message
  uint64_t shift = 0;        // bytes in front of the archive
};

// One directory record as read: the fixed part, its stored name and its
// extra field, and its number in the directory (from 1).
struct DirectoryRecord {
  DirectoryEntry entry;
  std::string stored_name;
  std::string extra;
  uint64_t number = 0;
};

class EntryExtractor {
 public:
  EntryExtractor(platform::FileSystem& files, platform::InputFile& archive,
                 const ExtractOptions& options, const ZipExtractionEvents& events);

  // Writes the entry of `record`, named `decoded` (UTF-8, with "\"). A folder
  // entry (a name ending in "\", or the DOS folder attribute and no data)
  // creates its folders with PreservePath and nothing without. A file entry
  // raises status "Extracting ...\" + name; its data is decoded into a
  // temporary file that takes the target's name, replacing an existing file
  // only with Overwrite, when whole and matching its CRC-32. Sizes, CRC and
  // offset come from the directory record (widened by its Zip64 field).
  // Returns false, with its ZipError, when the entry could not be written:
  // a damaged record (14), a name leading outside the folder (17), an
  // encrypted entry (15), a file/folder clash (16), an unsupported method
  // (4), data that fails its CRC (5) or a target that cannot be replaced
  // (12). An existing target without Overwrite raises 11 and returns true.
  // Nothing is deleted or left behind for a failed entry. Throws RunError as
  // ZipExtractionClass::Extract does.
  bool Extract(const DirectoryRecord& record, const std::string& decoded);

 private:
  // `target_taken`: whether a file or folder has the target's name.
  bool WriteEntry(const DirectoryRecord& record, const std::string& name, const std::string& target,
                  bool target_taken);
  bool Damaged(const DirectoryRecord& record, const std::string& name, const std::string& what);

  platform::FileSystem& files_;
  const ExtractOptions& options_;
  const ZipExtractionEvents& events_;
  uint64_t archive_size_;
  BlockReader data_;
  EntryDecoder decoder_;
  FolderMaker folders_;
};

// The modification time of an entry as Info-ZIP reads it: from an NTFS,
// extended timestamp or old Unix field of its local header (UTC), else its
// local header's DOS date and time (local clock), each field brought into
// its range.
std::optional<platform::FileTime> ModifiedTimeOf(uint16_t date, uint16_t time,
                                                 std::string_view local_extra);

}  // namespace cdmenu::zip
