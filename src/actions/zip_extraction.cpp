#include "actions/zip_extraction.h"

#include <zlib.h>

#include "actions/zip_block_reader.h"
#include "actions/zip_end_signature.h"
#include "actions/zip_entry_extractor.h"
#include "actions/zip_entry_names.h"
#include "actions/zip_failures.h"
#include "actions/zip_records.h"
#include "common/text.h"

namespace cdmenu {
namespace {

constexpr size_t kDirectoryWindowSize = 64 * 1024;

}  // namespace

const char* ZipExtractionClass::LinkedZlibVersion() { return zlibVersion(); }

ZipExtractionClass::ZipExtractionClass(platform::FileSystem& files,
                                       ZlibVersionSource version_source)
    : files_(files), version_source_(version_source) {}

ZipExtractionClass::~ZipExtractionClass() = default;

std::string ZipExtractionClass::ZLibVersion() {
  const char* version = version_source_ ? version_source_() : nullptr;
  if (version == nullptr) {
    events.RaiseError(kZipErrNoZlib, "Zlib is not installed");
    return std::string();
  }
  return version;
}

bool ZipExtractionClass::OpenZip(const std::string& zip_path) {
  events.RaiseStatus("Opening Zip");
  CloseZip();
  if (!files_.FileExists(zip_path)) {
    events.RaiseError(kZipErrNoFile, "The file " + zip_path + " doesn't exist");
    return false;
  }
  platform::OpenResult result = platform::OpenResult::kOk;
  archive_ = files_.OpenRead(zip_path, &result);
  if (!archive_) zip::ThrowAccessFailure();
  if (zip::FindEndSignature(*archive_, &end_offset_)) {
    end_found_ = true;
    events.RaiseStatus("Zip Opened");
    return true;
  }
  events.RaiseError(kZipErrNotZip, "The file " + zip_path + " is not a Zip file");
  return false;
}

void ZipExtractionClass::CloseZip() {
  if (archive_) {
    archive_.reset();
    events.RaiseStatus("Zip Closed");
  }
  end_found_ = false;
  end_offset_ = 0;
}

bool ZipExtractionClass::Extract(const std::string& folder_path, bool preserve_path,
                                 bool overwrite) {
  if (ZLibVersion().empty()) return false;
  events.RaiseStatus("Extracting Files");
  if (!end_found_) {
    events.RaiseError(kZipErrNoZipOpen, "There is no Zip File Open");
    return false;
  }
  if (!files_.FolderExists(folder_path) && !files_.CreateFolder(folder_path)) {
    events.RaiseError(kZipErrCannotCreateFolder, "Can't create the folder " + folder_path);
    return false;
  }
  std::optional<bool> result = Walk(folder_path, preserve_path, overwrite);
  if (!result) return false;
  events.RaiseStatus("Extraction Complete");
  return *result;
}

std::optional<bool> ZipExtractionClass::Walk(const std::string& folder_path, bool preserve_path,
                                             bool overwrite) {
  std::shared_ptr<platform::InputFile> archive = archive_;
  zip::BlockReader directory(*archive, kDirectoryWindowSize);
  uint8_t end_bytes[zip::kEndRecordSize];
  directory.Seek(end_offset_);
  directory.ReadRecord(end_bytes, sizeof end_bytes);
  zip::EndRecord end = zip::DecodeEndRecord(end_bytes);
  if (end.this_disk != end.directory_disk) return false;

  zip::ExtractOptions options{folder_path, preserve_path, overwrite};
  zip::EntryExtractor extractor(files_, *archive, options, events);
  std::string name;  // an entry with a wrong signature keeps the one before
  directory.Seek(end.directory_offset);
  for (uint32_t i = 1; i <= end.total_entries; ++i) {
    uint8_t bytes[zip::kDirectoryEntrySize];
    directory.ReadRecord(bytes, sizeof bytes);
    zip::DirectoryEntry entry = zip::DecodeDirectoryEntry(bytes);
    if (entry.signature == zip::kDirectorySignature) {
      name = zip::WithBackslashes(directory.ReadText(entry.name_length));
      directory.Skip(uint64_t{entry.extra_length} + entry.comment_length);
    }
    extractor.Extract(entry, name);
    if (events.DoEvents) events.DoEvents();
    bool cancel = false;
    if (events.Progress) {
      events.Progress(RoundToInt32OrThrow(static_cast<double>(i) / end.total_entries * 100),
                      cancel);
    }
    if (cancel) return std::nullopt;
    if (archive_ != archive) throw RunError(kErrBadFileNumber, "Bad file name or number");
  }
  return true;
}

}  // namespace cdmenu
