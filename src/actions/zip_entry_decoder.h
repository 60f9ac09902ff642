// Turning one entry's stored or deflated bytes into the file's bytes, block
// by block, checking the result against the entry's CRC-32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "actions/zip_block_reader.h"
#include "common/deflate_decoder.h"
#include "platform/files.h"

namespace cdmenu::zip {

constexpr size_t kEntryOutputBufferSize = kDeflateChunkSize;

struct EntryData {
  uint16_t method = 0;             // kMethodStored or kMethodDeflated
  uint64_t compressed_size = 0;    // bytes in the archive
  uint64_t uncompressed_size = 0;  // deflated: what the stream must yield
  uint32_t crc = 0;                // CRC-32 of the file's bytes
};

class EntryDecoder {
 public:
  // `output_buffer_size` bounds the bytes of a deflated entry decoded
  // between two writes.
  explicit EntryDecoder(size_t output_buffer_size = kEntryOutputBufferSize);

  // Reads the entry's compressed bytes from `in` at its position and writes
  // the file's bytes to `out`. Stored bytes are written as they are; a
  // deflated stream must end within the compressed bytes having yielded
  // exactly the uncompressed size, and no more than that is ever written.
  // Returns true when the data was whole and its CRC-32 matches; false when
  // not, and `out` then holds a part that the caller drops. Throws RunError
  // when the archive cannot be read or `out` refuses a write (Disk full, 61,
  // when its drive is full).
  bool Decode(BlockReader& in, const EntryData& entry, platform::OutputFile& out);

 private:
  bool CopyStored(BlockReader& in, const EntryData& entry, platform::OutputFile& out,
                  uint32_t* crc);
  bool Inflate(BlockReader& in, const EntryData& entry, platform::OutputFile& out, uint32_t* crc);

  size_t output_limit_;
  std::unique_ptr<DeflateDecoder> inflater_;  // made for the first deflated entry
};

}  // namespace cdmenu::zip
