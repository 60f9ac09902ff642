// libFuzzer target: any bytes as a PNG file. The decoder must refuse what it
// does not read without touching memory it does not own, and what it reads
// must come out whole: width x height premultiplied pixels, no colour above
// its alpha. A changed byte spoils its chunk's checksum before anything else,
// so the checksums are mended first: the fuzzer then reaches what lies behind.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/png_decoder.h"

namespace {

uint32_t Big32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void MendChecksums(std::vector<uint8_t>& file) {
  size_t pos = 8;
  while (file.size() >= 12 && pos <= file.size() - 12) {
    const uint32_t length = Big32(&file[pos]);
    if (length > file.size() - pos - 12) break;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &file[pos + 4], length + 4));
    for (int i = 0; i < 4; ++i)
      file[pos + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    pos += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);  // its own buffer: overreads show
  MendChecksums(file);
  cdmenu::PngPixels pixels;
  if (!cdmenu::DecodePng(file.data(), file.size(), &pixels)) return 0;
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.bgra.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
    std::abort();
  }
  for (size_t i = 0; i < pixels.bgra.size(); i += 4) {
    const uint8_t alpha = pixels.bgra[i + 3];
    if (pixels.bgra[i] > alpha || pixels.bgra[i + 1] > alpha || pixels.bgra[i + 2] > alpha) {
      std::abort();
    }
  }
  return 0;
}
