#include "actions/zip_entry_extractor.h"

#include "actions/zip_entry_names.h"
#include "actions/zip_temp_file.h"

namespace cdmenu::zip {

EntryExtractor::EntryExtractor(platform::FileSystem& files, platform::InputFile& archive,
                               const ExtractOptions& options, const ZipExtractionEvents& events)
    : files_(files),
      options_(options),
      events_(events),
      archive_size_(archive.Size()),
      data_(archive, kEntryInputWindowSize),
      folders_(files) {}

void EntryExtractor::Extract(const DirectoryEntry& entry, const std::string& name) {
  if (entry.signature != kDirectorySignature && entry.uncompressed_size == 0) return;
  if (!StaysInside(name)) return;
  if (IsFolderName(name)) {
    if (options_.preserve_path) folders_.Make(options_.folder, name);
    return;
  }
  if (!NamesFile(name)) return;
  std::string relative;
  if (options_.preserve_path) {
    folders_.Make(options_.folder, FolderPart(name));
    relative = name;
  } else {
    relative = LastPart(name);
  }
  events_.RaiseStatus("Extracting ...\\" + relative);
  std::string target = options_.folder + "\\" + relative;
  if (files_.FileExists(target)) {
    if (!options_.overwrite) {
      events_.RaiseError(kZipErrFileExists, "The file " + target + " already exists");
      return;
    }
    if (!files_.RemoveFile(target)) {
      events_.RaiseError(kZipErrCannotRemove, "Can't remove the file " + target);
      return;
    }
  }
  WriteEntry(entry, target);
}

void EntryExtractor::WriteEntry(const DirectoryEntry& entry, const std::string& target) {
  uint8_t bytes[kLocalHeaderSize];
  data_.Seek(entry.local_header_offset);
  data_.ReadRecord(bytes, sizeof bytes);
  LocalHeader local = DecodeLocalHeader(bytes);
  if (local.signature != kLocalSignature) return;
  if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
    events_.RaiseError(
        kZipErrUnsupportedMethod,
        "The compression Method for " + data_.ReadText(local.name_length) + " is unsupported");
    return;
  }
  data_.Skip(uint64_t{local.name_length} + local.extra_length);
  bool trailing_sizes = ((local.flags | entry.flags) & kFlagDataDescriptor) != 0;
  EntryData data;
  data.method = entry.method;
  data.compressed_size = trailing_sizes ? entry.compressed_size : local.compressed_size;
  data.uncompressed_size = entry.uncompressed_size;
  data.crc = trailing_sizes ? entry.crc : local.crc;

  // Data that would run past the end of the archive is refused unread.
  bool whole =
      data_.Position() <= archive_size_ && data.compressed_size <= archive_size_ - data_.Position();
  if (whole) {
    TempFile temp(files_, target);
    whole = decoder_.Decode(data_, data, temp.output());
    if (whole) temp.Commit();
  }
  if (!whole) events_.RaiseError(kZipErrChecksum, "Data checksum error in " + target);
}

}  // namespace cdmenu::zip
