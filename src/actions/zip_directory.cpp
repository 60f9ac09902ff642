/*
 * Locates the central directory from the end records, then proves the place by walking it.
 * ReadStated collects what those records claim, and CheckDirectory holds the claim against the
 * bytes in the file, corrects it for data in front of the archive and steps from record to record
 * by their lengths. Both move the reader freely, so a caller must seek before reading on.
 */
#include "actions/zip_directory.h"

#include "actions/zip_records.h"

namespace cdmenu::zip {
namespace {

uint32_t SignatureAt(BlockReader& in, uint64_t offset) {
  uint8_t bytes[4];
  in.Seek(offset);
  in.ReadRecord(bytes, sizeof bytes);
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

struct Stated {
  uint64_t entries = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
  uint64_t found_at = 0;  // where the record giving these values lies
  bool zip64 = false;
};

// The directory's place as the end records state it.
DirectoryCheck ReadStated(BlockReader& in, uint64_t end_offset, Stated* stated,
                          std::string* problem) {
  uint8_t bytes[kEndRecordSize];
  in.Seek(end_offset);
  in.ReadRecord(bytes, sizeof bytes);
  EndRecord end = DecodeEndRecord(bytes);
  if (end.this_disk != end.directory_disk) return DirectoryCheck::kMultiDisk;
  stated->entries = end.total_entries;
  stated->size = end.directory_size;
  stated->offset = end.directory_offset;
  stated->found_at = end_offset;
  // Without room for a locator the subtraction below would wrap, so the plain end record stands.
  if (end_offset < kZip64LocatorSize) return DirectoryCheck::kOk;

  uint8_t locator_bytes[kZip64LocatorSize];
  in.Seek(end_offset - kZip64LocatorSize);
  in.ReadRecord(locator_bytes, sizeof locator_bytes);
  Zip64Locator locator = DecodeZip64Locator(locator_bytes);
  if (locator.signature != kZip64LocatorSignature) return DirectoryCheck::kOk;
  if (locator.total_disks > 1 || locator.end_disk != 0) return DirectoryCheck::kMultiDisk;
  // The record where the locator says, or right before the locator when
  // data in front of the archive moved it.
  uint64_t at = locator.end_offset;
  bool placed = at <= end_offset && SignatureAt(in, at) == kZip64EndSignature;
  // The fallback expects a record of the fixed size touching the locator; the size test keeps the
  // subtraction from wrapping.
  if (!placed && end_offset >= kZip64LocatorSize + kZip64EndRecordSize) {
    at = end_offset - kZip64LocatorSize - kZip64EndRecordSize;
    placed = SignatureAt(in, at) == kZip64EndSignature;
  }
  if (!placed) {
    *problem = "its Zip64 end record is missing";
    return DirectoryCheck::kDamaged;
  }
  uint8_t record_bytes[kZip64EndRecordSize];
  in.Seek(at);
  in.ReadRecord(record_bytes, sizeof record_bytes);
  Zip64EndRecord record = DecodeZip64EndRecord(record_bytes);
  if (record.this_disk != 0 || record.directory_disk != 0) return DirectoryCheck::kMultiDisk;
  // All three values are replaced together, and found_at moves to the Zip64 record because the
  // directory must end before that one, not before the plain end record.
  stated->entries = record.total_entries;
  stated->size = record.directory_size;
  stated->offset = record.directory_offset;
  stated->found_at = at;
  stated->zip64 = true;
  return DirectoryCheck::kOk;
}

}  // namespace

DirectoryCheck CheckDirectory(BlockReader& in, uint64_t end_offset, DirectoryLayout* layout,
                              std::string* problem) {
  Stated stated;
  DirectoryCheck check = ReadStated(in, end_offset, &stated, problem);
  if (check != DirectoryCheck::kOk) return check;
  // Comparing by subtraction avoids the sum of offset and size, which could wrap. Past this test
  // the gap below cannot go under zero.
  if (stated.offset > stated.found_at || stated.size > stated.found_at - stated.offset) {
    *problem = "its central directory does not fit the file";
    return DirectoryCheck::kDamaged;
  }
  DirectoryLayout found;
  found.start = stated.offset;
  uint64_t gap = stated.found_at - stated.offset - stated.size;
  // With a 1000-byte program in front, a directory stated at 500 with 100 bytes has its end record
  // at 1600: the gap is 1600 - 500 - 100 = 1000 and the directory starts at 1500. A signature at
  // the stated offset means the offsets are already right, and the gap is then left as unused
  // bytes.
  if (gap > 0 && stated.size > 0 && SignatureAt(in, stated.offset) != kDirectorySignature) {
    found.shift = gap;  // the directory ends right before its end record
    found.start += gap;
  }
  found.end = found.start + stated.size;

  uint64_t count = 0;
  uint64_t at = found.start;
  while (at < found.end) {
    ++count;
    uint8_t bytes[kDirectoryEntrySize];
    in.Seek(at);
    in.ReadRecord(bytes, sizeof bytes);
    DirectoryEntry entry = DecodeDirectoryEntry(bytes);
    // The size test matters near the end, where the fixed part could otherwise be completed with
    // bytes that lie after the directory.
    if (entry.signature != kDirectorySignature || found.end - at < kDirectoryEntrySize) {
      *problem = "entry " + std::to_string(count) + " has no directory signature";
      return DirectoryCheck::kDamaged;
    }
    uint64_t record_size = kDirectoryEntrySize + uint64_t{entry.name_length} + entry.extra_length +
                           entry.comment_length;
    if (record_size > found.end - at) {
      *problem = "entry " + std::to_string(count) + " runs past the central directory";
      return DirectoryCheck::kDamaged;
    }
    // Each step is at least kDirectoryEntrySize and never passes found.end, so the walk ends
    // exactly there.
    at += record_size;
  }
  // A plain end record counts in 16 bits: 65,537 records are stated as 1, and 65,537 & 0xFFFF is
  // 1. A Zip64 count has room for the real number and must match exactly.
  bool wrapped = !stated.zip64 && (count & 0xFFFF) == stated.entries;
  if (count != stated.entries && !wrapped) {
    *problem = "its central directory holds " + std::to_string(count) +
               " entries where the end record says " + std::to_string(stated.entries);
    return DirectoryCheck::kDamaged;
  }
  found.entries = count;
  *layout = found;
  return DirectoryCheck::kOk;
}

}  // namespace cdmenu::zip
