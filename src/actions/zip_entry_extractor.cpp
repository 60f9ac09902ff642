/*
 * Turns one directory record into a folder or file on disk. Extract settles the sizes and the
 * name, makes the folders and looks at what already occupies the target; WriteEntry then checks
 * the local header and the data's bounds before decoder_ writes into a TempFile. A false result
 * follows a raised error and gives up that entry alone, while read and write failures are thrown.
 * The data_ window and decoder_ are shared by successive entries, so entries must be extracted one
 * at a time.
 */
#include "actions/zip_entry_extractor.h"

#include <algorithm>

#include "actions/zip_entry_names.h"
#include "actions/zip_extra_fields.h"
#include "actions/zip_failures.h"
#include "actions/zip_temp_file.h"

namespace cdmenu::zip {
namespace {

constexpr uint32_t kDosFolderAttribute = 0x10;
constexpr uint32_t kUnixTypeMask = 0170000, kUnixFolder = 0040000;
constexpr uint8_t kHostUnix = 3, kHostMac = 19;

// True when the external attributes mark a folder: the Unix file type for
// archives made on Unix or macOS, the DOS attribute for the others.
bool MarkedAsFolder(const DirectoryEntry& entry) {
  // The high byte names the host system: 0x031E gives 3, Unix.
  uint8_t host = static_cast<uint8_t>(entry.version_made_by >> 8);
  if (host == kHostUnix || host == kHostMac) {
    // The Unix mode sits in the upper 16 bits: 0x41ED0000 gives octal 040755, whose type bits are
    // 0040000, a folder.
    return ((entry.external_attributes >> 16) & kUnixTypeMask) == kUnixFolder;
  }
  return (entry.external_attributes & kDosFolderAttribute) != 0;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last and makes the month lengths
  // regular. For 1980-01-01 the year becomes 1979, era 4 and year 379 of it; day 306 of that year
  // makes doe 138,732, and 584,388 + 138,732 - 719,468 = 3652 days.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::optional<platform::FileTime> ModifiedTimeOf(uint16_t date, uint16_t time,
                                                 std::string_view local_extra) {
  // The extra field's time is in UTC and wins over the DOS fields, which carry no time zone; the
  // flag in FileTime tells the two apart.
  if (std::optional<int64_t> utc = ExtraModifiedTime(local_extra)) {
    return platform::FileTime{*utc, false};
  }
  // Fields out of range (a date of zeros from some writers) are brought to
  // the nearest valid value, so that every entry gets a time of its own.
  unsigned year = 1980 + (date >> 9);
  // A date of 0x5821 gives 1980 + 44 = 2024, month 1, day 1; a date of 0 becomes 1980-01-01.
  unsigned month = std::clamp((date >> 5) & 15, 1, 12), day = std::max(date & 31, 1);
  unsigned hour = std::min(time >> 11, 23), minute = std::min((time >> 5) & 63, 59);
  // DOS time counts seconds in steps of two, so 29 means 58, and the invalid 30 and 31 are held
  // there too.
  unsigned second = std::min((time & 31) * 2, 58);
  int64_t days = DaysFromCivil(year, month, day);
  return platform::FileTime{days * 86400 + hour * 3600 + minute * 60 + second, true};
}

EntryExtractor::EntryExtractor(platform::FileSystem& files, platform::InputFile& archive,
                               const ExtractOptions& options, const ZipExtractionEvents& events)
    : files_(files),
      options_(options),
      events_(events),
      archive_size_(archive.Size()),
      data_(archive, kEntryInputWindowSize),
      folders_(files) {}

// Returns false so that callers can report and leave in one statement.
bool EntryExtractor::Damaged(const DirectoryRecord& record, const std::string& name,
                             const std::string& what) {
  events_.RaiseError(kZipErrDamaged, "The archive " + options_.archive_path +
                                         " is damaged: entry " + std::to_string(record.number) +
                                         " (" + name + ") " + what);
  return false;
}

bool EntryExtractor::Extract(const DirectoryRecord& record, const std::string& decoded) {
  // Works on a copy, since ApplyZip64 widens the sizes and offset in place.
  DirectoryEntry entry = record.entry;
  if (!ApplyZip64(record.extra, &entry)) {
    return Damaged(record, decoded, "lacks a size or offset in its Zip64 field");
  }
  if (decoded.find('\0') != std::string::npos) {
    return Damaged(record, decoded, "has a NUL in its name");
  }
  std::string name = decoded;
  // A folder mark counts only on an entry without data; one with data is still written as a file.
  // The added backslash sends the name through the folder branch below.
  if (MarkedAsFolder(entry) && entry.uncompressed_size == 0 && !IsFolderName(name)) {
    name += '\\';
  }
  // The name is checked before any folder is made, and also when only its last part will be used.
  if (!StaysInside(name)) {
    events_.RaiseError(kZipErrOutsideName,
                       "The name " + name + " leads outside the folder " + options_.folder);
    return false;
  }
  auto clash = [&](const std::string& path) {
    events_.RaiseError(kZipErrNameClash,
                       "Can't create " + path + ": a file and a folder have the same name");
    return false;
  };
  if (IsFolderName(name)) {
    name.pop_back();
    // Without preserve_path a folder entry creates nothing and still counts as done.
    if (options_.preserve_path && !folders_.Make(options_.folder, name)) {
      return clash(options_.folder + "\\" + name);
    }
    return true;
  }
  if (!NamesFile(name)) return true;
  std::string relative;
  if (options_.preserve_path) {
    relative = name;
    if (!folders_.Make(options_.folder, FolderPart(name))) {
      return clash(options_.folder + "\\" + relative);
    }
  } else {
    relative = LastPart(name);
  }
  events_.RaiseStatus("Extracting ...\\" + relative);
  std::string target = options_.folder + "\\" + relative;
  const platform::PathKind kind = files_.KindOf(target);
  if (kind == platform::PathKind::kFolder) return clash(target);
  // This raises an error yet returns true: the existing file is kept and the entry is not a
  // failure. Its local header and data are never looked at.
  if (!options_.overwrite && kind == platform::PathKind::kFile) {
    events_.RaiseError(kZipErrFileExists, "The file " + target + " already exists");
    return true;
  }
  // WriteEntry reads sizes and offset from the record it is given, so it needs the widened ones.
  DirectoryRecord widened = record;
  widened.entry = entry;
  return WriteEntry(widened, name, target, kind != platform::PathKind::kNothing);
}

bool EntryExtractor::WriteEntry(const DirectoryRecord& record, const std::string& name,
                                const std::string& target, bool target_taken) {
  const DirectoryEntry& entry = record.entry;
  if ((entry.flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0) {
    events_.RaiseError(kZipErrEncrypted,
                       "The file " + target + " is encrypted and cannot be extracted");
    return false;
  }
  uint64_t local_offset = entry.local_header_offset + options_.shift;
  // The stored offset is tested on its own because the sum may wrap: 2^64 - 1 with a shift of 1001
  // gives 1000, which would look valid.
  if (entry.local_header_offset > archive_size_ || local_offset > archive_size_ ||
      archive_size_ - local_offset < kLocalHeaderSize) {
    return Damaged(record, name, "has its local header outside the file");
  }
  uint8_t bytes[kLocalHeaderSize];
  data_.Seek(local_offset);
  data_.ReadRecord(bytes, sizeof bytes);
  LocalHeader local = DecodeLocalHeader(bytes);
  if (local.signature != kLocalSignature) {
    return Damaged(record, name, "has no local header at its offset");
  }
  // The method is judged only after the local header is read, because the message takes the name
  // that follows it.
  if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
    events_.RaiseError(
        kZipErrUnsupportedMethod,
        "The compression Method for " + data_.ReadText(local.name_length) + " is unsupported");
    return false;
  }
  data_.Skip(local.name_length);
  std::string local_extra = data_.ReadText(local.extra_length);
  // Method, sizes and CRC come from the directory, since a local header may leave its sizes and
  // CRC at zero when they follow the data.
  EntryData data;
  data.method = entry.method;
  data.compressed_size = entry.compressed_size;
  data.uncompressed_size = entry.uncompressed_size;
  data.crc = entry.crc;
  // Skip does not stop at the end of the file, so the position is tested before it is subtracted.
  if (data_.Position() > archive_size_ || data.compressed_size > archive_size_ - data_.Position()) {
    return Damaged(record, name, "has data that runs past the end of the file");
  }
  // CopyStored never looks at the uncompressed size, so a difference has to be caught here.
  if (entry.method == kMethodStored && data.compressed_size != data.uncompressed_size) {
    return Damaged(record, name, "is stored with two different sizes");
  }
  // Made only after all header checks, so an entry refused above creates no output; Commit is
  // reached only when Decode found the data whole.
  TempFile temp(files_, target, target_taken);
  if (!decoder_.Decode(data_, data, temp.output())) {
    events_.RaiseError(kZipErrChecksum, "Data checksum error in " + target);
    return false;
  }
  if (temp.Commit(options_.overwrite, ModifiedTimeOf(local.date, local.time, local_extra))) {
    return true;
  }
  // A failed commit is tied to the old file only when overwriting was asked for and the target is
  // still there. Otherwise the failure is thrown instead of being reported for this entry.
  if (!options_.overwrite || !files_.FileExists(target)) ThrowAccessFailure();
  events_.RaiseError(kZipErrCannotRemove, "Can't remove the file " + target);
  return false;
}

}  // namespace cdmenu::zip
