// Whether a file's bytes hold a picture the menu window can show: BMP, GIF,
// JPEG, PNG or ICO, with a sound header, a size other than zero and within
// the pixel budget, and all the data its header promises. The program checks
// every picture file this way before it decodes it or hands it to the
// system, and cdcheck's lint reports what the program would decline.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cdmenu {

// The largest picture shown, in pixels (4096 x 4096): far above any menu's
// need, and small enough that its pixels (4 bytes each) fit in memory.
constexpr int64_t kMaxPicturePixels = int64_t{16} * 1024 * 1024;

// The largest picture file looked at (64 MB): the pixels of the largest
// picture uncompressed, with room for headers and a colour table.
constexpr uint32_t kMaxPictureFileSize = static_cast<uint32_t>(4 * kMaxPicturePixels + 64 * 1024);

struct PictureCheck {
  bool ok = false;
  std::string format;  // "BMP", "GIF", "JPEG", "PNG", "ICO"; empty when unknown
  int width = 0;       // pixels (of the first image of an ICO)
  int height = 0;
  std::string problem;  // why it is not shown; empty when ok
};

// Looks at the bytes only; changes nothing. A width and height are given
// only when ok, and then lie between 1 and kMaxPicturePixels.
PictureCheck CheckPicture(std::string_view bytes);

// CheckPicture, then for a PNG file also the program's own decoding
// (common/png_decoder.h): a file the decoder finds damaged fails, as the
// program declines it too. For the checks of a CD, which must say what the
// program shows; it decodes the whole picture.
PictureCheck CheckPictureAsShown(std::string_view bytes);

}  // namespace cdmenu
