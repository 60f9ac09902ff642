// Which bytes load as a picture: each format whole, and each cut short or
// broken where a viewer would give up.
#include <gtest/gtest.h>

#include "common/picture_check.h"
#include "lint_test_cd.h"

namespace cdcheck {
namespace {

using namespace test;

// A broken picture still has its format filled in when its first bytes are recognised; width and
// height count only where ok is true.
struct ImageCase {
  const char* name;
  std::string bytes;
  bool ok;
  const char* format;
  int width, height;
};

// The caller must keep less within the size of bytes: a larger value wraps around and substr would
// return the picture uncut.
std::string Cut(const std::string& bytes, size_t less) {
  return bytes.substr(0, bytes.size() - less);
}

// XOR with a nonzero value changes the byte whatever it was, so the result differs from the input.
// The offset must lie inside the string.
std::string Broken(std::string bytes, size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
  return bytes;
}

class ImageBytes : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageBytes, LoadOrNot) {
  const ImageCase& c = GetParam();
  cdmenu::PictureCheck check = cdmenu::CheckPicture(c.bytes);
  EXPECT_EQ(check.ok, c.ok) << check.problem;
  EXPECT_EQ(check.format, c.format);
  // A problem text is present exactly when the check fails, for the good and the bad cases alike.
  EXPECT_EQ(check.ok, check.problem.empty());
  if (c.ok) {
    EXPECT_EQ(check.width, c.width);
    EXPECT_EQ(check.height, c.height);
  }
}

// Cutting 12 bytes off the PNG removes its closing IEND chunk (length, type and CRC of 4 bytes
// each). Offset 20 is the first byte of the height in IHDR, whose CRC then no longer fits. Cutting
// 2 bytes off the JPEG removes its end marker.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageBytes,
    testing::Values(ImageCase{"png", PngImage(41, 20), true, "PNG", 41, 20},
                    ImageCase{"png_cut", Cut(PngImage(41, 20), 12), false, "PNG", 0, 0},
                    ImageCase{"png_bad_crc", Broken(PngImage(41, 20), 20), false, "PNG", 0, 0},
                    ImageCase{"png_zero_width", PngImage(0, 20), false, "PNG", 0, 0},
                    ImageCase{"bmp", BmpImage(10, 7), true, "BMP", 10, 7},
                    ImageCase{"bmp_cut", Cut(BmpImage(10, 7), 5), false, "BMP", 0, 0},
                    ImageCase{"gif", GifImage(), true, "GIF", 1, 1},
                    ImageCase{"gif_cut", Cut(GifImage(), 5), false, "GIF", 0, 0},
                    ImageCase{"jpeg", JpegImage(64, 48), true, "JPEG", 64, 48},
                    ImageCase{"jpeg_without_end", Cut(JpegImage(64, 48), 2), false, "JPEG", 0, 0},
                    ImageCase{"ico", IcoImage(), true, "ICO", 16, 16},
                    ImageCase{"ico_cut", Cut(IcoImage(), 100), false, "ICO", 0, 0},
                    ImageCase{"empty", "", false, "", 0, 0},
                    ImageCase{"text", "just text, no picture", false, "", 0, 0}),
    [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cdcheck
