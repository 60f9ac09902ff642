// The check every picture file passes before it is decoded or handed to the
// system: BMP headers cut short or odd, icons whose images are PNG files of
// huge sizes, and pictures beyond the pixel budget.
#include "common/picture_check.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <string>

namespace cdmenu {
namespace {

// `bytes` little-endian bytes of `value`, zeros past its four.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(i < 4 ? static_cast<char>(value >> (8 * i)) : '\0');
}
void PutBe32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A BMP file with a 40-byte header; `cut` takes that many bytes off its end.
struct Bmp {
  int32_t width = 4, height = 2;
  uint32_t info = 40, bits = 24, compression = 0, colours = 0;
  int64_t offset = -1;  // the pixels' start; -1: right after header and colour table
  size_t cut = 0;

  std::string Build() const {
    const uint32_t table = bits <= 8 ? (colours ? colours : 1u << bits) * 4 : 0;
    const uint32_t start = offset < 0 ? 14 + info + table : static_cast<uint32_t>(offset);
    const uint64_t row = (static_cast<uint64_t>(width < 0 ? 0 : width) * bits + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);
    const uint64_t pixels = row * rows > 4096 ? 4096 : row * rows;  // huge ones need not fit
    std::string out = "BM";
    PutLe(out, static_cast<uint32_t>(14 + info + table + pixels), 4);
    PutLe(out, 0, 4);
    PutLe(out, start, 4);
    PutLe(out, info, 4);
    PutLe(out, static_cast<uint32_t>(width), 4);
    PutLe(out, static_cast<uint32_t>(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, bits, 2);
    PutLe(out, compression, 4);
    PutLe(out, 0, 4 * 3);  // image size, resolution
    PutLe(out, colours, 4);
    PutLe(out, 0, 4);
    out.resize(14 + info + table + pixels, '\0');
    out.resize(out.size() - cut);
    return out;
  }
};

void PutChunk(std::string& out, const char* type, const std::string& body) {
  PutBe32(out, static_cast<uint32_t>(body.size()));
  const std::string typed = std::string(type, 4) + body;
  out += typed;
  PutBe32(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A PNG file of `depth`-bit samples of colour type `colour` whose image data
// (filter bytes and rows) are `raw`; `header_length` other than 13 makes the
// IHDR chunk that long.
std::string PngOf(uint32_t width, uint32_t height, char depth, char colour, const std::string& raw,
                  size_t header_length = 13) {
  std::string header;
  PutBe32(header, width);
  PutBe32(header, height);
  header += std::string{depth, colour, 0, 0, 0};
  header.resize(header_length, '\0');
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string data(size, '\0');
  compress(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  data.resize(size);
  std::string out = "\x89PNG\r\n\x1a\n";
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", data);
  PutChunk(out, "IEND", "");
  return out;
}

// A PNG file of black 1-bit grey pixels: its rows only when they are few
// enough to make (else a token stream: the check stops at the header).
std::string Png(uint32_t width, uint32_t height, size_t header_length = 13) {
  const bool small = uint64_t{width} * height <= kMaxPicturePixels;
  return PngOf(width, height, 1, 0,
               std::string(small ? static_cast<size_t>(height) * (1 + (width + 7) / 8) : 1, '\0'),
               header_length);
}

// The bitmap form of an icon image: a 40-byte header giving twice the
// height (pixels and mask), 32-bit pixels, then the mask; `cut` bytes less.
std::string IconBitmap(int32_t width, int32_t height, size_t cut = 0) {
  std::string out;
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(width), 4);
  PutLe(out, static_cast<uint32_t>(height) * 2, 4);
  PutLe(out, 1, 2);
  PutLe(out, 32, 2);
  PutLe(out, 0, 4 * 6);
  if (int64_t{width} * height <= 256 * 256) {
    out.resize(40 + static_cast<size_t>(width) * height * 4 +
                   (static_cast<size_t>(width) + 31) / 32 * 4 * height,
               '\0');
  }
  out.resize(out.size() - cut);
  return out;
}

// An icon file of these images, 16 x 16 in its directory; `past_end` makes
// the last entry reach one byte beyond the file.
std::string Ico(const std::vector<std::string>& images, bool past_end = false) {
  std::string out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(images.size()), 2);
  size_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    out += std::string("\x10\x10\x00\x00\x01\x00\x20\x00", 8);
    const bool last = i + 1 == images.size();
    PutLe(out, static_cast<uint32_t>(images[i].size() + (past_end && last ? 1 : 0)), 4);
    PutLe(out, static_cast<uint32_t>(offset), 4);
    offset += images[i].size();
  }
  for (const std::string& image : images) out += image;
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  const char* problem;  // a part of the reason; nullptr: the picture passes
  int width = 0, height = 0;
};

class PictureCheckTest : public testing::TestWithParam<Case> {};

TEST_P(PictureCheckTest, PassesOrSaysWhy) {
  const Case& c = GetParam();
  PictureCheck check = CheckPicture(c.bytes);
  if (!c.problem) {
    EXPECT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(check.width, c.width);
    EXPECT_EQ(check.height, c.height);
  } else {
    EXPECT_FALSE(check.ok);
    EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;
    EXPECT_EQ(check.width, 0);
  }
}

std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

Bmp BmpWith(void (*change)(Bmp&)) {
  Bmp bmp;
  change(bmp);
  return bmp;
}

INSTANTIATE_TEST_SUITE_P(
    BmpHeaders, PictureCheckTest,
    testing::Values(
        Case{"whole", Bmp().Build(), nullptr, 4, 2},
        Case{"top_down", BmpWith([](Bmp& b) { b.height = -2; }).Build(), nullptr, 4, 2},
        Case{"palette", BmpWith([](Bmp& b) { b.bits = 8; }).Build(), nullptr, 4, 2},
        Case{"in_file_header", Bmp().Build().substr(0, 10), "ends inside its header"},
        Case{"in_info_header", Bmp().Build().substr(0, 30), "ends inside its header"},
        Case{"in_long_header", BmpWith([](Bmp& b) { b.info = 124; }).Build().substr(0, 60),
             "ends inside its header"},
        Case{"unknown_header", BmpWith([](Bmp& b) { b.info = 20; }).Build(), "unknown size (20)"},
        Case{"in_colour_table", BmpWith([](Bmp& b) { b.bits = 8; }).Build().substr(0, 300),
             "ends inside its colour table"},
        Case{"pixels_inside_header", BmpWith([](Bmp& b) { b.offset = 20; }).Build(),
             "start inside its header"},
        Case{"pixels_past_end", BmpWith([](Bmp& b) { b.offset = 0x7FFFFFFF; }).Build(),
             "past the end of the file"},
        Case{"pixels_cut", BmpWith([](Bmp& b) { b.cut = 3; }).Build(), "cut short"},
        Case{"no_pixels", BmpWith([](Bmp& b) { b.cut = 24; }).Build(), "past the end"},
        Case{"zero_width", BmpWith([](Bmp& b) { b.width = 0; }).Build(), "zero pixels"},
        Case{"negative_width", BmpWith([](Bmp& b) { b.width = -4; }).Build(), "negative size"},
        Case{"lowest_height", BmpWith([](Bmp& b) { b.height = INT_MIN; }).Build(),
             "4 x 2147483648 pixels"},
        Case{"over_budget", BmpWith([](Bmp& b) { b.width = b.height = 30000; }).Build(),
             "30000 x 30000 pixels, more than the 16777216"},
        Case{"odd_bit_count", BmpWith([](Bmp& b) { b.bits = 17; }).Build(), "17 bits per pixel"},
        Case{"jpeg_inside", BmpWith([](Bmp& b) { b.compression = 4; }).Build(), "compression 4"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    IconImages, PictureCheckTest,
    testing::Values(
        Case{"png_image", Ico({Png(16, 16)}), nullptr, 16, 16},
        Case{"bitmap_image", Ico({IconBitmap(16, 16)}), nullptr, 16, 16},
        Case{"png_65535", Ico({Png(65535, 65535)}),
             "image 1 (PNG): its header gives 65535 x 65535 pixels"},
        Case{"png_over_budget_second", Ico({Png(16, 16), Png(4097, 4096)}),
             "image 2 (PNG): its header gives 4097 x 4096 pixels"},
        Case{"png_widest", Ico({Png(0xFFFFFFFF, 1)}), "4294967295 x 1 pixels"},
        Case{"png_damaged", Ico({Png(16, 16).substr(0, 40)}), "image 1 (PNG): the file is cut"},
        Case{"bitmap_over_budget", Ico({IconBitmap(70000, 70000)}),
             "image 1: its header gives 70000 x 70000 pixels"},
        Case{"bitmap_without_mask", Ico({IconBitmap(16, 16, 64)}), "image 1 is cut short"},
        Case{"past_end", Ico({Png(16, 16)}, true), "image 1 lies past the end"},
        Case{"neither", Ico({std::string(48, 'x')}), "neither a bitmap nor a PNG"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    PngSizes, PictureCheckTest,
    testing::Values(Case{"at_budget", Png(4096, 4096), nullptr, 4096, 4096},
                    Case{"over_budget", Png(4097, 4096), "4097 x 4096 pixels, more than"},
                    Case{"twelve_thousand", Png(12000, 12000), "12000 x 12000 pixels"},
                    Case{"widest_int", Png(0x7FFFFFFF, 1), "2147483647 x 1 pixels"},
                    Case{"widest", Png(0xFFFFFFFF, 0xFFFFFFFF), "4294967295 x 4294967295"},
                    Case{"zero_height", Png(16, 0), "zero pixels"},
                    Case{"short_header", Png(16, 16, 12), "IHDR chunk is not 13 bytes"}),
    CaseName);

// The check of a CD decodes a PNG file as the program does: what the decoder
// finds damaged fails, what it leaves to the system (16-bit samples) passes.
TEST(CheckPictureAsShownTest, AgreesWithTheDecoder) {
  struct {
    const char* name;
    std::string bytes;
    const char* problem;  // nullptr: the picture passes
  } cases[] = {
      {"whole", Png(16, 16), nullptr},
      {"far over the budget, tiny stream", PngOf(65535, 65535, 8, 2, ""), "65535 x 65535 pixels"},
      {"too little image data", PngOf(1000, 1000, 8, 2, ""), "do not fill its rows"},
      {"unknown filter type", PngOf(2, 1, 8, 0, "\x07\x01\x02"), "unknown filter type"},
      {"palette colours without a palette", PngOf(2, 1, 8, 3, std::string(3, '\0')),
       "no palette (PLTE)"},
      {"16-bit samples, left to the system", PngOf(1, 1, 16, 0, std::string(3, '\0')), nullptr},
      {"a bitmap, not decoded here", Bmp().Build(), nullptr},
  };
  for (const auto& c : cases) {
    PictureCheck check = CheckPictureAsShown(c.bytes);
    EXPECT_EQ(check.ok, c.problem == nullptr) << c.name << ": " << check.problem;
    if (c.problem) {
      EXPECT_NE(check.problem.find(c.problem), std::string::npos)
          << c.name << ": " << check.problem;
    }
  }
  // The header check alone passes a PNG whose stream is short.
  EXPECT_TRUE(CheckPicture(PngOf(1000, 1000, 8, 2, "")).ok);
}

}  // namespace
}  // namespace cdmenu
