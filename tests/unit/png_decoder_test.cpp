/*
 * Builds small PNG files in memory and checks what DecodePng makes of them: exact pixels for the
 * kinds it reads, and a refusal for the rest. PngFile describes a picture, and a test changes its
 * fields before calling Build, which filters the rows, compresses them and wraps the result in
 * chunks. Since the fields aren't checked against each other, the same builder also makes the
 * broken files. Refusals are tested for their side effects too: the caller's pixels must stay as
 * they were, and the damage text is written just for files that are really broken.
 */
#include "common/png_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace cdmenu {
namespace {

using Bytes = std::vector<uint8_t>;

// PNG stores its numbers with the highest byte first, so 3 becomes 0, 0, 0, 3 whatever the byte
// order of the machine.
void PutBig32(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// One chunk with its length and checksum; `bad_crc` spoils the checksum.
void PutChunk(Bytes& out, const char* type, const Bytes& body, bool bad_crc = false) {
  // The length counts the body alone, without the four type letters.
  PutBig32(out, static_cast<uint32_t>(body.size()));
  // The checksum covers the type letters as well as the body, so both are joined in one buffer
  // first.
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  // Flipping the lowest bit makes a checksum that is sure to differ from the right one.
  PutBig32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))) ^
                    (bad_crc ? 1u : 0u));
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b, then c; a decoder that
// breaks ties otherwise gets other pixels. For left 12, up 200 and corner 10 the estimate is 202,
// the distances are 190, 2 and 192, and 200 is chosen.
int PaethOf(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Applies PNG filter `type` to each row of packed samples (the encoder's side).
Bytes Filtered(const std::vector<Bytes>& rows, int type, size_t pixel_bytes) {
  Bytes out;
  // The row above the first one counts as zeros. Its size comes from the first row, so the rows
  // must all be equally long.
  Bytes previous(rows.empty() ? 0 : rows[0].size(), 0);
  for (const Bytes& row : rows) {
    out.push_back(static_cast<uint8_t>(type));
    for (size_t x = 0; x < row.size(); ++x) {
      // The distance back is one whole pixel, so red is predicted from red. In the first pixel of
      // a row there is nothing to the left, and zero is used.
      int left = x >= pixel_bytes ? row[x - pixel_bytes] : 0;
      int up = previous[x];
      int corner = x >= pixel_bytes ? previous[x - pixel_bytes] : 0;
      // Predictions come from the unfiltered samples, which the decoder has rebuilt by the time it
      // needs them. The average is taken as int, so 200 and 100 give 150 without wrapping. A type
      // outside 1 to 4 predicts zero.
      int predictor = type == 1   ? left
                      : type == 2 ? up
                      : type == 3 ? (left + up) / 2
                      : type == 4 ? PaethOf(left, up, corner)
                                  : 0;
      // The difference wraps modulo 256: sample 0 with predictor 200 is stored as 56, and adding
      // 200 again gives 256, which is 0.
      out.push_back(static_cast<uint8_t>(row[x] - predictor));
    }
    previous = row;
  }
  return out;
}

Bytes Compressed(const Bytes& raw) {
  // compressBound gives the worst case; compress then puts the real length in `size`, and the
  // buffer is cut to it. An ASSERT can't be used here because the function returns a value.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
  out.resize(size);
  return out;
}

// A PNG file put together chunk by chunk.
struct PngFile {
  // Size, depth and colour go into the header as they stand. Nothing ties them to `rows` or
  // `pixel_bytes`, so a test that changes one must see to the others itself, unless the mismatch
  // is its point.
  uint32_t width = 1, height = 1;
  uint8_t depth = 8, colour = 2, interlace = 0;
  std::vector<Bytes> rows;  // packed samples, unfiltered
  int filter = 0;
  size_t pixel_bytes = 3;
  Bytes palette, transparency, gamma;
  std::vector<std::pair<std::string, Bytes>> before_data;  // more chunks before IDAT
  int data_chunks = 1;                                     // IDAT split into this many
  bool bad_data_crc = false, end = true;
  Bytes raw_override;  // the decompressed image data, when not made from rows

  Bytes Build() const {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    // The two zeros are the compression and filter methods, for which PNG defines no other value.
    header.insert(header.end(), {depth, colour, 0, 0, interlace});
    PutChunk(out, "IHDR", header);
    // The order matters in PNG: gAMA comes before PLTE, tRNS after it, and all of them before the
    // image data.
    if (!gamma.empty()) PutChunk(out, "gAMA", gamma);
    if (!palette.empty()) PutChunk(out, "PLTE", palette);
    if (!transparency.empty()) PutChunk(out, "tRNS", transparency);
    for (const auto& [type, body] : before_data) PutChunk(out, type.c_str(), body);
    Bytes data =
        Compressed(raw_override.empty() ? Filtered(rows, filter, pixel_bytes) : raw_override);
    // Rounded up so that no rest is left over: 40 bytes in 3 chunks gives pieces of 14, 14 and 12.
    // `data_chunks` must be at least 1.
    size_t piece = (data.size() + data_chunks - 1) / data_chunks;
    for (size_t at = 0; at < data.size(); at += piece) {
      size_t end_at = std::min(data.size(), at + piece);
      PutChunk(out, "IDAT", Bytes(data.begin() + at, data.begin() + end_at), bad_data_crc);
    }
    if (end) PutChunk(out, "IEND", {});
    return out;
  }
};

// A 3x2 RGB picture whose rows make every filter predict something.
PngFile Rgb3x2() {
  PngFile png;
  png.width = 3;
  png.height = 2;
  png.rows = {{10, 20, 30, 200, 100, 50, 255, 0, 128}, {12, 250, 31, 0, 90, 60, 254, 1, 127}};
  return png;
}

Bytes Decode(const Bytes& file) {
  PngPixels pixels;
  EXPECT_TRUE(DecodePng(file.data(), file.size(), &pixels));
  return pixels.bgra;
}

TEST(PngDecoder, EveryRowFilterGivesThePicturesPixels) {
  // Each pixel is turned from red, green, blue to blue, green, red with alpha 255, so 10, 20, 30
  // becomes 30, 20, 10, 255. Rows run from the top with no padding: 3 * 2 * 4 = 24 bytes.
  const Bytes expected = {30, 20,  10, 255, 50, 100, 200, 255, 128, 0, 255, 255,
                          31, 250, 12, 255, 60, 90,  0,   255, 127, 1, 254, 255};
  for (int filter = 0; filter <= 4; ++filter) {
    PngFile png = Rgb3x2();
    png.filter = filter;
    PngPixels pixels;
    Bytes file = png.Build();
    ASSERT_TRUE(DecodePng(file.data(), file.size(), &pixels)) << "filter " << filter;
    EXPECT_EQ(pixels.width, 3);
    EXPECT_EQ(pixels.height, 2);
    EXPECT_EQ(pixels.bgra, expected) << "filter " << filter;
  }
}

TEST(PngDecoder, ImageDataSplitOverChunksAndUnknownSideChunksAreRead) {
  PngFile png = Rgb3x2();
  png.filter = 4;
  png.data_chunks = 3;
  // A small first letter marks a chunk as one a reader may skip.
  png.before_data = {{"tEXt", {'a', 0, 'b'}}, {"sRGB", {0}}};
  png.gamma = {0, 0, 0xB1, 0x8F};  // 45455: the usual 1/2.2
  // Should both files be declined, the two empty results would be equal, but the check inside
  // Decode still fails the test.
  EXPECT_EQ(Decode(png.Build()), Decode(Rgb3x2().Build()));
}

struct KindCase {
  const char* name;
  uint32_t width;
  uint8_t depth, colour;
  // `row` holds packed bytes as PNG stores them. `transparency` depends on the colour type: alpha
  // values for the first palette entries, or one 16-bit key sample per channel for grey and RGB.
  Bytes row, palette, transparency;
  Bytes expected;  // one row of blue, green, red, alpha
};

TEST(PngDecoder, EachKindOfPixelBecomesPremultipliedBgra) {
  // Small samples are read from the high bits down and stretched to 0-255: 0x1B is 0, 1, 2, 3 in 2
  // bits, giving 0, 85, 170, 255. Colours are multiplied by alpha: grey 200 at alpha 128 is 200 *
  // 128 / 255, or 100. Palette entry 2 has no tRNS byte and stays opaque.
  const KindCase cases[] = {
      {"grey 1 bit, 10 wide: the last byte is half padding",
       10,
       1,
       0,
       {0xA5, 0x40},
       {},
       {},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0,   0,   0,   255,
        255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {"grey 2 bits spread over 0-255",
       4,
       2,
       0,
       {0x1B},
       {},
       {},
       {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
      {"grey 4 bits with a clear key",
       2,
       4,
       0,
       {0x3F},
       {},
       {0, 3},
       {0, 0, 0, 0, 255, 255, 255, 255}},
      {"grey 8 bits with alpha",
       2,
       8,
       4,
       {200, 128, 100, 0},
       {},
       {},
       {100, 100, 100, 128, 0, 0, 0, 0}},
      {"RGB with a clear key",
       2,
       8,
       2,
       {1, 2, 3, 4, 5, 6},
       {},
       {0, 1, 0, 2, 0, 3},
       {0, 0, 0, 0, 6, 5, 4, 255}},
      {"RGBA",
       2,
       8,
       6,
       {255, 128, 0, 255, 255, 255, 255, 51},
       {},
       {},
       {0, 128, 255, 255, 51, 51, 51, 51}},
      {"palette 4 bits, alpha for the first entries only",
       3,
       4,
       3,
       {0x01, 0x20},
       {10, 20, 30, 40, 50, 60, 70, 80, 90},
       {0, 128},
       {0, 0, 0, 0, 30, 25, 20, 128, 90, 80, 70, 255}},
  };
  for (const KindCase& c : cases) {
    PngFile png;
    png.width = c.width;
    png.depth = c.depth;
    png.colour = c.colour;
    png.rows = {c.row};
    // Wrong for RGB, but harmless: filter 0 predicts nothing, so the distance to the left pixel
    // has no effect.
    png.pixel_bytes = 1;
    png.palette = c.palette;
    png.transparency = c.transparency;
    PngPixels pixels;
    Bytes file = png.Build();
    ASSERT_TRUE(DecodePng(file.data(), file.size(), &pixels)) << c.name;
    EXPECT_EQ(pixels.bgra, c.expected) << c.name;
  }
}

struct DeclineCase {
  const char* name;
  void (*spoil)(PngFile&);
  bool damaged = true;  // no PNG file is so (else it is a kind left to the system)
};

TEST(PngDecoder, SaysWhatIsDamagedAndLeavesOtherKindsToTheSystem) {
  const DeclineCase cases[] = {
      {"interlaced", [](PngFile& p) { p.interlace = 1; }, false},
      {"16-bit samples", [](PngFile& p) { p.depth = 16; }, false},
      {"RGB of 4 bits (not a valid kind)", [](PngFile& p) { p.depth = 4; }},
      {"another gamma",
       [](PngFile& p) {
         // 0x000186A0 is 100000, a gamma of 1.0.
         p.gamma = {0, 1, 0x86, 0xA0};
       },
       false},
      {"a colour profile",
       [](PngFile& p) {
         p.before_data = {{"iCCP", {'p', 0, 0, 1, 2}}};
       },
       false},
      {"an unknown critical chunk",
       [](PngFile& p) {
         // A capital first letter marks a chunk the reader must understand, so it can't be skipped
         // like tEXt.
         p.before_data = {{"QUUX", {1}}};
       },
       false},
      {"a bad checksum on the image data", [](PngFile& p) { p.bad_data_crc = true; }},
      {"no IEND", [](PngFile& p) { p.end = false; }},
      {"a filter type of 5", [](PngFile& p) { p.raw_override = {5, 1, 2, 3, 0, 4, 5, 6}; }},
      {"image data one row short",
       [](PngFile& p) {
         // Two rows of one RGB pixel need 2 * (1 + 3) = 8 bytes, counting the filter byte of each
         // row; this is 4.
         p.raw_override = {0, 1, 2, 3};
       }},
      {"image data a byte too long",
       [](PngFile& p) { p.raw_override = {0, 1, 2, 3, 0, 4, 5, 6, 7}; }},
      {"no width", [](PngFile& p) { p.width = 0; }},
      {"more pixels than allowed", [](PngFile& p) { p.width = 1u << 14, p.height = 1u << 13; }},
      {"tRNS of the wrong length for RGB",
       [](PngFile& p) {
         p.transparency = {0, 1};
       }},
      {"a palette in a grey picture",
       [](PngFile& p) {
         p.colour = 0;
         p.palette = {1, 2, 3};
       }},
      {"a palette picture without a palette", [](PngFile& p) { p.colour = 3; }},
      {"a palette index past the palette",
       [](PngFile& p) {
         p.colour = 3;
         p.palette = {1, 2, 3};
         // Each row is a filter byte and one index. The first row asks for entry 1, while the
         // three palette bytes make up entry 0 alone.
         p.raw_override = {0, 1, 0, 0};
       }},
  };
  for (const DeclineCase& c : cases) {
    PngFile png;
    png.width = 1;
    png.height = 2;
    png.rows = {{1, 2, 3}, {4, 5, 6}};
    c.spoil(png);
    Bytes file = png.Build();
    PngPixels pixels;
    // Marker values: a declined file must leave the caller's pixels untouched, even if the fault
    // shows up late in the decoding.
    pixels.width = 7;
    pixels.bgra = {9};
    // Starting from a text of its own tells "not written" from "written but empty"; the second
    // would leave the caller without a reason.
    std::string damage = "unchanged";
    EXPECT_FALSE(DecodePng(file.data(), file.size(), &pixels, &damage)) << c.name;
    EXPECT_EQ(damage != "unchanged", c.damaged) << c.name << ": " << damage;
    EXPECT_FALSE(damage.empty()) << c.name;
    EXPECT_EQ(pixels.width, 7) << c.name;
    EXPECT_EQ(pixels.bgra, Bytes{9}) << c.name;
  }
}

TEST(PngDecoder, AFileCutAnywhereIsDeclined) {
  PngFile png = Rgb3x2();
  png.filter = 3;
  const Bytes file = png.Build();
  // Runs from the empty file to one lacking just its last byte. The late cuts fall inside IEND,
  // where the image data is already complete, and still have to be declined.
  for (size_t size = 0; size < file.size(); ++size) {
    Bytes cut(file.begin(), file.begin() + size);  // its own buffer: overreads show
    PngPixels pixels;
    std::string damage;
    EXPECT_FALSE(DecodePng(cut.data(), cut.size(), &pixels, &damage)) << size << " bytes";
    EXPECT_FALSE(damage.empty()) << size << " bytes";
  }
}

TEST(PngDecoder, OnlyThePngSignatureCounts) {
  const Bytes png = Rgb3x2().Build();
  EXPECT_TRUE(IsPng(png.data(), png.size()));
  const Bytes bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(IsPng(bmp.data(), bmp.size()));
  // Seven of the eight signature bytes are not enough.
  EXPECT_FALSE(IsPng(png.data(), 7));
}

}  // namespace
}  // namespace cdmenu
