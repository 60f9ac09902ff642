// The fixed-size records of a zip archive, decoded from their little-endian
// bytes. Counts, lengths, sizes and offsets are unsigned, as the format
// defines them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cdmenu::zip {

constexpr uint32_t kEndSignature = 0x06054B50;        // "PK\5\6"
constexpr uint32_t kDirectorySignature = 0x02014B50;  // "PK\1\2"
constexpr uint32_t kLocalSignature = 0x04034B50;      // "PK\3\4"

constexpr size_t kEndRecordSize = 22;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;

// General purpose flag: sizes and CRC follow the data in a descriptor.
constexpr uint16_t kFlagDataDescriptor = 0x0008;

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
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;
  uint16_t comment_length = 0;
  uint16_t disk_start = 0;
  uint16_t internal_attributes = 0;
  uint32_t external_attributes = 0;
  uint32_t local_header_offset = 0;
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

// Each decodes exactly its record's size in bytes from `bytes`.
EndRecord DecodeEndRecord(const uint8_t* bytes);
DirectoryEntry DecodeDirectoryEntry(const uint8_t* bytes);
LocalHeader DecodeLocalHeader(const uint8_t* bytes);

}  // namespace cdmenu::zip
