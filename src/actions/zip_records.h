// The fixed-size records of a zip archive, decoded from their little-endian
// bytes. Counts, lengths, sizes and offsets are unsigned, as the format
// defines them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cdmenu::zip {

constexpr uint32_t kEndSignature = 0x06054B50;           // "PK\5\6"
constexpr uint32_t kDirectorySignature = 0x02014B50;     // "PK\1\2"
constexpr uint32_t kLocalSignature = 0x04034B50;         // "PK\3\4"
constexpr uint32_t kZip64EndSignature = 0x06064B50;      // "PK\6\6"
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;  // "PK\6\7"

constexpr size_t kEndRecordSize = 22;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kZip64EndRecordSize = 56;
constexpr size_t kZip64LocatorSize = 20;

// General purpose flags: the data is encrypted; sizes and CRC follow the
// data in a descriptor; strong encryption; the name is UTF-8.
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint16_t kFlagStrongEncryption = 0x0040;
constexpr uint16_t kFlagUtf8 = 0x0800;

// A 16-bit or 32-bit field with all bits set: the value is in a Zip64 record.
constexpr uint16_t kZip64Mark16 = 0xFFFF;
constexpr uint32_t kZip64Mark32 = 0xFFFFFFFF;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;

struct EndRecord {
  uint32_t signature = 0;
  uint16_t this_disk = 0;
  uint16_t directory_disk = 0;
  uint16_t entries_on_disk = 0;
  uint16_t total_entries = 0;
  uint32_t directory_size = 0;
  uint32_t directory_offset = 0;
  uint16_t comment_length = 0;
};

struct DirectoryEntry {
  uint32_t signature = 0;
  uint16_t version_made_by = 0;
  uint16_t version_needed = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t crc = 0;
  // 32-bit in the record; the Zip64 extra field may widen them.
  uint64_t compressed_size = 0;
  uint64_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;
  uint16_t comment_length = 0;
  uint32_t disk_start = 0;
  uint16_t internal_attributes = 0;
  uint32_t external_attributes = 0;
  uint64_t local_header_offset = 0;
};

struct LocalHeader {
  uint32_t signature = 0;
  uint16_t version_needed = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t crc = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;
};

struct Zip64EndRecord {
  uint32_t signature = 0;
  uint64_t record_size = 0;  // of the rest of the record
  uint16_t version_made_by = 0;
  uint16_t version_needed = 0;
  uint32_t this_disk = 0;
  uint32_t directory_disk = 0;
  uint64_t entries_on_disk = 0;
  uint64_t total_entries = 0;
  uint64_t directory_size = 0;
  uint64_t directory_offset = 0;
};

struct Zip64Locator {
  uint32_t signature = 0;
  uint32_t end_disk = 0;  // disk of the Zip64 end record
  uint64_t end_offset = 0;
  uint32_t total_disks = 0;
};

// Each decodes exactly its record's size in bytes from `bytes`.
EndRecord DecodeEndRecord(const uint8_t* bytes);
DirectoryEntry DecodeDirectoryEntry(const uint8_t* bytes);
LocalHeader DecodeLocalHeader(const uint8_t* bytes);
Zip64EndRecord DecodeZip64EndRecord(const uint8_t* bytes);
Zip64Locator DecodeZip64Locator(const uint8_t* bytes);

}  // namespace cdmenu::zip
