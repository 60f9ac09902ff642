// The CRC-32 of zip entries (the polynomial of zlib's crc32). On x86
// processors with carry-less multiplication (PCLMULQDQ, SSE4.1) long runs
// of bytes are folded 64 bytes at a time, several times faster than zlib's
// tables; elsewhere, and for the last bytes, zlib computes it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cdmenu::zip {

// The CRC-32 of data[0, size) continued from `crc` (0 to start), as zlib's
// crc32(crc, data, size) returns it.
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t size);

// The same through zlib alone, whatever the processor.
uint32_t UpdateCrc32Portable(uint32_t crc, const uint8_t* data, size_t size);

}  // namespace cdmenu::zip
