#include "actions/zip_crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <vector>

namespace cdmenu {
namespace {

uint32_t ZlibCrc(uint32_t crc, const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

// Every length around the folding steps (16 and 64 bytes), from aligned and
// unaligned starts, continued from other CRCs: the same as zlib's.
TEST(ZipCrc32Test, AgreesWithZlibAtEveryLengthAndAlignment) {
  std::mt19937 random(1994);
  std::vector<uint8_t> bytes(70000);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  for (size_t size : {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 200, 4096, 65537}) {
    for (size_t start : {0, 1, 7, 8, 15}) {
      for (uint32_t seed : {0u, 0xFFFFFFFFu, 0x12345678u}) {
        const uint8_t* data = bytes.data() + start;
        EXPECT_EQ(zip::UpdateCrc32(seed, data, size), ZlibCrc(seed, data, size))
            << size << " bytes from " << start << " after " << seed;
        EXPECT_EQ(zip::UpdateCrc32Portable(seed, data, size), ZlibCrc(seed, data, size));
      }
    }
  }
}

// A CRC taken in pieces of any size is the CRC of the whole.
TEST(ZipCrc32Test, PiecesContinueTheWhole) {
  std::vector<uint8_t> bytes(10000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 7));
  const uint32_t whole = ZlibCrc(0, bytes.data(), bytes.size());
  for (size_t piece : {1, 17, 64, 100, 4095}) {
    uint32_t crc = 0;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      crc = zip::UpdateCrc32(crc, bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    EXPECT_EQ(crc, whole) << piece;
  }
}

}  // namespace
}  // namespace cdmenu
