/*
 * Turns the raw bytes of zip records into structs. Each decoder walks its bytes once with a
 * FieldReader, so the order of the assignments is the layout of the record: a swapped, added or
 * dropped read shifts the fields after it. Neither the signature nor the length of the buffer is
 * checked here, so the caller must supply a full record and compare the signature itself.
 */
#include "actions/zip_records.h"

namespace cdmenu::zip {
namespace {

// Reads little-endian fields one after the other.
class FieldReader {
 public:
  explicit FieldReader(const uint8_t* bytes) : p_(bytes) {}
  uint16_t U16() {
    uint16_t v = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
    p_ += 2;
    return v;
  }
  uint32_t U32() {
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int. The bytes 50 4B 05 06 give 0x06054B50.
    uint32_t v = static_cast<uint32_t>(p_[0]) | (static_cast<uint32_t>(p_[1]) << 8) |
                 (static_cast<uint32_t>(p_[2]) << 16) | (static_cast<uint32_t>(p_[3]) << 24);
    p_ += 4;
    return v;
  }
  uint64_t U64() {
    // The low half is read in its own statement: C++ leaves the order of the operands of | open,
    // and both reads move p_.
    uint64_t low = U32();
    return low | (static_cast<uint64_t>(U32()) << 32);
  }

 private:
  const uint8_t* p_;
};

}  // namespace

EndRecord DecodeEndRecord(const uint8_t* bytes) {
  FieldReader in(bytes);
  EndRecord r;
  r.signature = in.U32();
  r.this_disk = in.U16();
  r.directory_disk = in.U16();
  r.entries_on_disk = in.U16();
  r.total_entries = in.U16();
  r.directory_size = in.U32();
  r.directory_offset = in.U32();
  r.comment_length = in.U16();
  return r;
}

DirectoryEntry DecodeDirectoryEntry(const uint8_t* bytes) {
  FieldReader in(bytes);
  DirectoryEntry e;
  e.signature = in.U32();
  e.version_made_by = in.U16();
  e.version_needed = in.U16();
  e.flags = in.U16();
  e.method = in.U16();
  e.time = in.U16();
  e.date = in.U16();
  e.crc = in.U32();
  // A stored 0xFFFFFFFF is zero-extended into the 64-bit field, so it still compares equal to
  // kZip64Mark32.
  e.compressed_size = in.U32();
  e.uncompressed_size = in.U32();
  e.name_length = in.U16();
  e.extra_length = in.U16();
  e.comment_length = in.U16();
  e.disk_start = in.U16();
  e.internal_attributes = in.U16();
  e.external_attributes = in.U32();
  e.local_header_offset = in.U32();
  return e;
}

LocalHeader DecodeLocalHeader(const uint8_t* bytes) {
  FieldReader in(bytes);
  LocalHeader h;
  h.signature = in.U32();
  h.version_needed = in.U16();
  h.flags = in.U16();
  h.method = in.U16();
  h.time = in.U16();
  h.date = in.U16();
  h.crc = in.U32();
  h.compressed_size = in.U32();
  h.uncompressed_size = in.U32();
  h.name_length = in.U16();
  h.extra_length = in.U16();
  return h;
}

Zip64EndRecord DecodeZip64EndRecord(const uint8_t* bytes) {
  FieldReader in(bytes);
  Zip64EndRecord r;
  r.signature = in.U32();
  r.record_size = in.U64();
  r.version_made_by = in.U16();
  r.version_needed = in.U16();
  r.this_disk = in.U32();
  r.directory_disk = in.U32();
  r.entries_on_disk = in.U64();
  r.total_entries = in.U64();
  r.directory_size = in.U64();
  r.directory_offset = in.U64();
  return r;
}

Zip64Locator DecodeZip64Locator(const uint8_t* bytes) {
  FieldReader in(bytes);
  Zip64Locator r;
  r.signature = in.U32();
  r.end_disk = in.U32();
  r.end_offset = in.U64();
  r.total_disks = in.U32();
  return r;
}

}  // namespace cdmenu::zip
