/*
 * Reads little-endian values out of an extra block, a run of fields that each have a two-byte id,
 * a two-byte size and data. FindExtraField walks the block, and the other functions interpret the
 * data it returns. They compare sizes before calling Little, which does no bounds check itself.
 * The views returned point into the caller's block, so the block must outlive them.
 */
#include "actions/zip_extra_fields.h"

#include <zlib.h>

namespace cdmenu::zip {
namespace {

// Starts at the highest byte: the bytes 34 12 give 0x12 first and then 0x1234.
uint64_t Little(std::string_view bytes, size_t at, size_t size) {
  uint64_t v = 0;
  for (size_t i = size; i-- > 0;) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeOf1970 = 116444736000000000ULL;

}  // namespace

std::optional<std::string_view> FindExtraField(std::string_view extra, uint16_t id) {
  size_t at = 0;
  while (at + 4 <= extra.size()) {
    uint16_t field_id = static_cast<uint16_t>(Little(extra, at, 2));
    size_t size = static_cast<size_t>(Little(extra, at + 2, 2));
    if (at + 4 + size > extra.size()) return std::nullopt;
    if (field_id == id) return extra.substr(at + 4, size);
    at += 4 + size;
  }
  return std::nullopt;
}

bool ApplyZip64(std::string_view extra, DirectoryEntry* entry) {
  bool wants = entry->uncompressed_size == kZip64Mark32 || entry->compressed_size == kZip64Mark32 ||
               entry->local_header_offset == kZip64Mark32 || entry->disk_start == kZip64Mark16;
  if (!wants) return true;
  std::string_view field = FindExtraField(extra, kExtraZip64).value_or(std::string_view());
  size_t at = 0;
  auto take = [&](uint64_t* value, size_t size) {
    if (at + size > field.size()) return false;
    *value = Little(field, at, size);
    at += size;
    return true;
  };
  // The order of these calls matters, because each value taken moves "at" on and an unmarked one
  // takes no room. With only the offset saturated, its value is the first 8 bytes of the field.
  if (entry->uncompressed_size == kZip64Mark32 && !take(&entry->uncompressed_size, 8)) return false;
  if (entry->compressed_size == kZip64Mark32 && !take(&entry->compressed_size, 8)) return false;
  if (entry->local_header_offset == kZip64Mark32 && !take(&entry->local_header_offset, 8)) {
    return false;
  }
  // The disk number fills four bytes in the field, although its mark in the record is a 16-bit
  // value.
  if (entry->disk_start == kZip64Mark16) {
    uint64_t disk = 0;
    if (!take(&disk, 4)) return false;
    entry->disk_start = static_cast<uint32_t>(disk);
  }
  return true;
}

std::optional<std::string> UnicodePath(std::string_view extra, std::string_view stored_name) {
  std::optional<std::string_view> field = FindExtraField(extra, kExtraUnicodePath);
  if (!field || field->size() < 5 || (*field)[0] != 1) return std::nullopt;
  uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(stored_name.data()),
                                             static_cast<uInt>(stored_name.size())));
  if (Little(*field, 1, 4) != crc) return std::nullopt;
  return std::string(field->substr(5));
}

std::optional<int64_t> ExtraModifiedTime(std::string_view extra) {
  if (std::optional<std::string_view> ntfs = FindExtraField(extra, kExtraNtfs)) {
    size_t at = 4;  // reserved
    while (at + 4 <= ntfs->size()) {
      uint16_t tag = static_cast<uint16_t>(Little(*ntfs, at, 2));
      size_t size = static_cast<size_t>(Little(*ntfs, at + 2, 2));
      if (at + 4 + size > ntfs->size()) break;
      if (tag == 1 && size >= 8) {
        uint64_t ticks = Little(*ntfs, at + 4, 8);
        if (ticks >= kFileTimeOf1970)
          return static_cast<int64_t>((ticks - kFileTimeOf1970) / 10000000);
        // Times before 1970 round away from zero, so that both branches round towards the earlier
        // second: one tick before 1970 gives (1 + 9999999) / 10000000 = 1, returned as -1.
        return -static_cast<int64_t>((kFileTimeOf1970 - ticks + 9999999) / 10000000);
      }
      at += 4 + size;
    }
  }
  // Also reached when there is an NTFS field but it holds no usable tag 1.
  if (std::optional<std::string_view> stamp = FindExtraField(extra, kExtraTimestamp)) {
    if (stamp->size() >= 5 && ((*stamp)[0] & 1) != 0) {
      // The cast through int32_t keeps the sign: FF FF FF FF becomes -1, one second before 1970.
      return static_cast<int64_t>(static_cast<int32_t>(Little(*stamp, 1, 4)));
    }
  }
  if (std::optional<std::string_view> unix = FindExtraField(extra, kExtraOldUnix)) {
    if (unix->size() >= 8) return static_cast<int64_t>(static_cast<int32_t>(Little(*unix, 4, 4)));
  }
  return std::nullopt;
}

}  // namespace cdmenu::zip
