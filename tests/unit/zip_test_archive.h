// A small zip writer for the extraction tests: archives with chosen entries,
// and the means to break them on purpose.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cdmenu::testing {

// Raw deflate (no zlib header) of `data`.
inline std::string Deflate(const std::string& data) {
  z_stream s{};
  if (deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out(deflateBound(&s, data.size()), '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

inline uint32_t Crc(const std::string& data) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

struct TestEntry {
  std::string name;  // as stored, with "/"
  std::string data;  // the file's bytes
  uint16_t method = 8;
  // Sizes and CRC only in the directory and in a descriptor after the data;
  // the local header holds zeros and sets flag bit 3.
  bool descriptor = false;
  // Breakage: bytes written instead of the encoded data, another CRC in
  // both headers, other sizes in both headers.
  std::optional<std::string> raw;
  std::optional<uint32_t> crc;
  std::optional<uint32_t> compressed_size;
  std::optional<uint32_t> uncompressed_size;
  // More general purpose flags (bit 3 follows `descriptor`), an extra field
  // for both headers, the DOS date and time, and external attributes.
  uint16_t flags = 0;
  std::string extra;
  uint16_t time = 0;
  uint16_t date = 0x21;
  uint32_t attributes = 0;
  // Zip64: the directory record marks both sizes and the offset as being in
  // a Zip64 field, which declares `size64` (when set) as the uncompressed
  // size.
  bool zip64 = false;
  std::optional<uint64_t> size64;
};

class TestArchive {
 public:
  TestArchive& Add(TestEntry entry) {
    entries_.push_back(std::move(entry));
    return *this;
  }
  TestArchive& Add(const std::string& name, const std::string& data, uint16_t method = 8) {
    TestEntry e;
    e.name = name;
    e.data = data;
    e.method = method;
    return Add(e);
  }

  std::string comment;
  // Bytes in front of the archive that its offsets do not count.
  std::string prefix;
  // A Zip64 end record and locator; the end record's fields are all marked.
  bool zip64_end = false;
  uint16_t this_disk = 0;
  uint16_t directory_disk = 0;

  // Where Build put the records.
  std::vector<size_t> local_offsets;
  std::vector<size_t> directory_offsets;
  size_t end_offset = 0;

  std::string Build() {
    std::string out;
    std::string directory;
    local_offsets.clear();
    directory_offsets.clear();
    for (const TestEntry& e : entries_) {
      std::string packed = e.raw ? *e.raw : e.method == 8 ? Deflate(e.data) : e.data;
      uint32_t crc = e.crc ? *e.crc : Crc(e.data);
      uint32_t size =
          e.uncompressed_size ? *e.uncompressed_size : static_cast<uint32_t>(e.data.size());
      uint32_t packed_size =
          e.compressed_size ? *e.compressed_size : static_cast<uint32_t>(packed.size());
      uint16_t flags = static_cast<uint16_t>((e.descriptor ? 8 : 0) | e.flags);
      local_offsets.push_back(out.size());
      U32(out, 0x04034B50);
      U16(out, 20);
      U16(out, flags);
      U16(out, e.method);
      U16(out, e.time);
      U16(out, e.date);
      U32(out, e.descriptor ? 0 : crc);
      U32(out, e.descriptor ? 0 : packed_size);
      U32(out, e.descriptor ? 0 : size);
      U16(out, static_cast<uint16_t>(e.name.size()));
      U16(out, static_cast<uint16_t>(e.extra.size()));
      out += e.name;
      out += e.extra;
      out += packed;
      if (e.descriptor) {
        U32(out, 0x08074B50);
        U32(out, crc);
        U32(out, packed_size);
        U32(out, size);
      }
      directory_offsets.push_back(directory.size());
      U32(directory, 0x02014B50);
      U16(directory, 20);
      U16(directory, 20);
      U16(directory, flags);
      U16(directory, e.method);
      U16(directory, e.time);
      U16(directory, e.date);
      U32(directory, crc);
      std::string extra = e.extra;
      if (e.zip64) {
        U16(extra, 1);
        U16(extra, 24);
        U64(extra, e.size64 ? *e.size64 : size);
        U64(extra, packed_size);
        U64(extra, local_offsets.back());
      }
      U32(directory, e.zip64 ? 0xFFFFFFFF : packed_size);
      U32(directory, e.zip64 ? 0xFFFFFFFF : size);
      U16(directory, static_cast<uint16_t>(e.name.size()));
      U16(directory, static_cast<uint16_t>(extra.size()));
      U16(directory, 0);
      U16(directory, 0);
      U16(directory, 0);
      U32(directory, e.attributes);
      U32(directory, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(local_offsets.back()));
      directory += e.name;
      directory += extra;
    }
    size_t directory_start = out.size();
    for (size_t& offset : directory_offsets) offset += directory_start;
    out += directory;
    if (zip64_end) {
      size_t record = out.size();
      U32(out, 0x06064B50);
      U64(out, 44);
      U16(out, 45);
      U16(out, 45);
      U32(out, this_disk);
      U32(out, directory_disk);
      U64(out, entries_.size());
      U64(out, entries_.size());
      U64(out, directory.size());
      U64(out, directory_start);
      U32(out, 0x07064B50);
      U32(out, 0);
      U64(out, record);
      U32(out, 1);
    }
    end_offset = out.size();
    U32(out, 0x06054B50);
    U16(out, zip64_end ? 0xFFFF : this_disk);
    U16(out, zip64_end ? 0xFFFF : directory_disk);
    U16(out, zip64_end ? 0xFFFF : static_cast<uint16_t>(entries_.size()));
    U16(out, zip64_end ? 0xFFFF : static_cast<uint16_t>(entries_.size()));
    U32(out, zip64_end ? 0xFFFFFFFF : static_cast<uint32_t>(directory.size()));
    U32(out, zip64_end ? 0xFFFFFFFF : static_cast<uint32_t>(directory_start));
    U16(out, static_cast<uint16_t>(comment.size()));
    out += comment;
    for (size_t& offset : local_offsets) offset += prefix.size();
    for (size_t& offset : directory_offsets) offset += prefix.size();
    end_offset += prefix.size();
    return prefix + out;
  }

  static void U16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  }
  static void U32(std::string& out, uint32_t v) {
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
  }
  static void U64(std::string& out, uint64_t v) {
    U32(out, static_cast<uint32_t>(v));
    U32(out, static_cast<uint32_t>(v >> 32));
  }
  // Overwrites 4 bytes at `offset` with `v`, little-endian.
  static void Put32(std::string& archive, size_t offset, uint32_t v) {
    std::string bytes;
    U32(bytes, v);
    archive.replace(offset, 4, bytes);
  }

 private:
  std::vector<TestEntry> entries_;
};

// Driver-like text of `size` bytes (an .inf file's lines).
inline std::string Text(size_t size) {
  std::string out;
  for (int line = 0; out.size() < size; ++line) {
    out += "HKR,,DriverVersion,," + std::to_string(line * 7919 % 10007) + "\r\n";
  }
  out.resize(size);
  return out;
}

inline TestEntry Entry(const std::string& name, const std::string& data, uint16_t method) {
  TestEntry e;
  e.name = name;
  e.data = data;
  e.method = method;
  return e;
}

}  // namespace cdmenu::testing
