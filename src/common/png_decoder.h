// Decoding of the everyday kinds of PNG file into 32-bit pixels, so that a
// menu's pictures do not wait for the system's image codecs. What it reads:
// greyscale (1, 2, 4 or 8 bits), palette (1, 2, 4 or 8 bits), RGB, grey with
// alpha and RGBA (8 bits), not interlaced, with or without a tRNS chunk.
// Everything else, and any file it finds damaged, it declines, and the
// caller hands the file to the system instead: 16-bit samples, interlacing,
// a colour profile (iCCP), a gamma (gAMA) other than the usual 1/2.2, an
// unknown critical chunk, a bad checksum, cut-short or surplus image data,
// more pixels than kMaxPicturePixels (common/picture_check.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cdmenu {

struct PngPixels {
  int width = 0;
  int height = 0;
  // Rows top first, 4 bytes a pixel in the order blue, green, red, alpha;
  // the colours are multiplied by the alpha (premultiplied).
  std::vector<uint8_t> bgra;
};

// True when `data` starts with the PNG signature.
bool IsPng(const uint8_t* data, size_t size);

// Decodes the PNG file held in data[0, size). Returns true and fills
// *pixels when it is read; returns false and leaves *pixels unchanged when
// the file is not one it reads (see above). When the file is damaged (no
// PNG file is so: a bad checksum, cut short, a bad filter type, palette
// colours without a palette, ...) rather than of a kind it leaves to the
// system, it also says what is wrong in *damage (when given); otherwise it
// leaves *damage unchanged.
bool DecodePng(const uint8_t* data, size_t size, PngPixels* pixels, std::string* damage = nullptr);

}  // namespace cdmenu
