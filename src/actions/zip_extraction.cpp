/*
 * Drives a whole extraction: the archive is opened and its end record located, then the central
 * directory is checked, surveyed for overlaps and size, and walked to hand each record to an
 * EntryExtractor. OpenZip has to succeed before Extract, which relies on the end_found_ and
 * end_offset_ it leaves behind. Expected problems go out as ZipError events with a false result,
 * while failed access and an archive swapped during the walk throw RunError. Listeners run in the
 * middle of these methods and may call back into the object, so state can change across an event.
 */
#include "actions/zip_extraction.h"

#include <zlib.h>

#include "actions/transfer_text.h"
#include "actions/zip_block_reader.h"
#include "actions/zip_directory.h"
#include "actions/zip_directory_survey.h"
#include "actions/zip_end_signature.h"
#include "actions/zip_entry_extractor.h"
#include "actions/zip_entry_names.h"
#include "actions/zip_entry_text.h"
#include "actions/zip_failures.h"
#include "actions/zip_records.h"
#include "common/text.h"

namespace cdmenu {
namespace {

constexpr size_t kDirectoryWindowSize = 64 * 1024;

}  // namespace

const char* ZipExtractionClass::LinkedZlibVersion() { return zlibVersion(); }

ZipExtractionClass::ZipExtractionClass(platform::FileSystem& files,
                                       ZlibVersionSource version_source,
                                       platform::UnicodeFiles* unicode)
    : files_(files), version_source_(version_source), unicode_(unicode) {}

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
  refusal_ = ExtractRefusal{};
  if (!files_.FileExists(zip_path)) {
    events.RaiseError(kZipErrNoFile, "The file " + zip_path + " doesn't exist");
    return false;
  }
  platform::OpenResult result = platform::OpenResult::kOk;
  archive_ = files_.OpenRead(zip_path, &result);
  if (!archive_) zip::ThrowAccessFailure();
  zip_path_ = zip_path;
  // The archive and its path stay set even when no end record is found; end_found_ alone tells
  // Extract whether there is something to walk.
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
  refusal_ = ExtractRefusal{};
  // ZLibVersion raises the ZipError itself, so nothing more is reported here.
  if (ZLibVersion().empty()) return false;
  events.RaiseStatus("Extracting Files");
  // Tested after the status event, so an archive closed by a listener of that event is noticed
  // too.
  if (!end_found_) {
    events.RaiseError(kZipErrNoZipOpen, "There is no Zip File Open");
    return false;
  }
  // The folder has to exist before Walk: Refused asks for the free space at this path, and
  // ExtractOptions requires an existing target.
  if (!files_.FolderExists(folder_path) && !files_.CreateFolder(folder_path)) {
    events.RaiseError(kZipErrCannotCreateFolder, "Can't create the folder " + folder_path);
    return false;
  }
  // A damaged or refused archive comes back as false and still gets the closing status text; a
  // cancelled walk returns nullopt and does not.
  std::optional<bool> result = Walk(folder_path, preserve_path, overwrite);
  if (!result) return false;
  events.RaiseStatus("Extraction Complete");
  return *result;
}

std::optional<bool> ZipExtractionClass::Walk(const std::string& folder_path, bool preserve_path,
                                             bool overwrite) {
  // This share keeps the file alive for the readers below, which only refer to it, even when a
  // listener calls CloseZip or OpenZip.
  std::shared_ptr<platform::InputFile> archive = archive_;
  zip::BlockReader directory(*archive, kDirectoryWindowSize);
  zip::DirectoryLayout layout;
  std::string problem;
  switch (zip::CheckDirectory(directory, end_offset_, &layout, &problem)) {
    case zip::DirectoryCheck::kOk:
      break;
    case zip::DirectoryCheck::kMultiDisk:
      events.RaiseError(kZipErrDamaged,
                        "The archive " + zip_path_ + " spans several disks and cannot be read");
      return false;
    case zip::DirectoryCheck::kDamaged:
      events.RaiseError(kZipErrDamaged, "The archive " + zip_path_ + " is damaged: " + problem);
      return false;
  }
  if (Refused(directory, layout, folder_path)) return false;

  platform::FileSystem& entry_files = unicode_ ? unicode_->Files() : files_;
  zip::ExtractOptions options;
  options.folder = folder_path;
  if (unicode_ && !unicode_->FromAnsi(folder_path, &options.folder)) {
    events.RaiseError(kZipErrCannotCreateFolder, "Can't create the folder " + folder_path);
    return false;
  }
  options.preserve_path = preserve_path;
  options.overwrite = overwrite;
  options.archive_path = zip_path_;
  options.shift = layout.shift;
  zip::OemDecoder oem;
  if (unicode_) oem = [this](std::string_view text) { return unicode_->FromOem(text); };

  // One extractor serves the whole walk. It keeps references to the options and events, so both
  // must outlive it.
  zip::EntryExtractor extractor(entry_files, *archive, options, events);
  bool all_written = true;
  // The checks above used the same reader, so it is set back to the first record.
  directory.Seek(layout.start);
  for (uint64_t i = 1; i <= layout.entries; ++i) {
    zip::DirectoryRecord record;
    uint8_t bytes[zip::kDirectoryEntrySize];
    // The name, extra field and comment follow the fixed part in this order. Each length has to be
    // consumed, the unused comment's too, or the next record would be read from the wrong place.
    directory.ReadRecord(bytes, sizeof bytes);
    record.entry = zip::DecodeDirectoryEntry(bytes);
    record.number = i;
    record.stored_name = directory.ReadText(record.entry.name_length);
    record.extra = directory.ReadText(record.entry.extra_length);
    directory.Skip(record.entry.comment_length);
    std::string name = zip::DecodeEntryName(record.stored_name, record.entry.flags,
                                            static_cast<uint8_t>(record.entry.version_made_by >> 8),
                                            record.extra, oem);
    if (!extractor.Extract(record, name)) all_written = false;
    if (events.DoEvents) events.DoEvents();
    bool cancel = false;
    if (events.Progress) {
      // With 3 entries the first reports 33.33 rounded to 33 and the last 100. The division never
      // meets zero, since an empty directory does not enter the loop.
      events.Progress(RoundToInt32OrThrow(static_cast<double>(i) / layout.entries * 100), cancel);
    }
    // Looked at before the archive is compared, so a listener that both closes the archive and
    // cancels ends the walk without an error.
    if (cancel) return std::nullopt;
    // The local share keeps the old object alive, so its address cannot be reused and comparing
    // pointers is enough to detect a change.
    if (archive_ != archive) throw RunError(kErrBadFileNumber, "Bad file name or number");
  }
  return all_written;
}

bool ZipExtractionClass::Refused(zip::BlockReader& directory, const zip::DirectoryLayout& layout,
                                 const std::string& folder_path) {
  zip::DirectorySurvey survey = zip::SurveyDirectory(directory, layout, archive_->Size());
  if (survey.overlapped()) {
    refusal_.reason = ExtractRefusal::Reason::kOverlapped;
    std::string which = "entry " + std::to_string(survey.first);
    which += survey.second ? " and entry " + std::to_string(survey.second) + " overlap"
                           : " overlaps the central directory";
    events.RaiseError(kZipErrDamaged, "The archive " + zip_path_ + " is damaged: " + which +
                                          " (overlapped components, possible zip bomb)");
    return true;
  }
  std::optional<uint64_t> free = files_.FreeSpace(folder_path);
  // An unknown amount of free space lets the archive through, and so does an exact fit.
  if (!free || survey.declared_size <= *free) return false;
  refusal_.reason = ExtractRefusal::Reason::kNoSpace;
  refusal_.needed = survey.declared_size;
  refusal_.free = *free;
  events.RaiseError(kZipErrNoSpace, "The archive " + zip_path_ + " needs " +
                                        TransferText(survey.declared_size, 0) + " in " +
                                        folder_path + ", " + TransferText(*free, 0) + " is free");
  return true;
}

}  // namespace cdmenu
