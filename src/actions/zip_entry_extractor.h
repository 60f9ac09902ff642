// Writing single directory entries of an open archive below a target folder.
#pragma once

#include <cstdint>
#include <string>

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
};

class EntryExtractor {
 public:
  EntryExtractor(platform::FileSystem& files, platform::InputFile& archive,
                 const ExtractOptions& options, const ZipExtractionEvents& events);

  // Writes the entry described by `entry` and named `name` (with "\").
  // A record without its signature (such as the zeros read past the end of
  // the archive) stands for nothing when its uncompressed size is 0.
  // A name that would leave the folder, or whose last part names no file,
  // creates nothing. A folder entry ("a\b\") creates its folders with
  // PreservePath and nothing without. A file entry raises status
  // "Extracting ...\" + name, then ZipError 11 or 12 when the target exists
  // and may not or cannot be removed; otherwise its data is decoded into a
  // temporary file that becomes the target when whole and matching its
  // CRC-32 (ZipError 5 and no file when not). An entry without a local
  // header writes nothing; one with another method than stored or deflated
  // raises ZipError 4. Sizes and CRC come from the local header, or from the
  // directory entry when either marks them as following the data. Throws
  // RunError as ZipExtractionClass::Extract does.
  void Extract(const DirectoryEntry& entry, const std::string& name);

 private:
  void WriteEntry(const DirectoryEntry& entry, const std::string& target);

  platform::FileSystem& files_;
  const ExtractOptions& options_;
  const ZipExtractionEvents& events_;
  uint64_t archive_size_;
  BlockReader data_;
  EntryDecoder decoder_;
  FolderMaker folders_;
};

}  // namespace cdmenu::zip
