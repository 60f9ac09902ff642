#include "common/png_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "common/deflate_decoder.h"
#include "common/picture_check.h"

namespace cdmenu {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kUsualGamma = 45455;  // 1/2.2, in units of 1/100000
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

enum Colour { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

uint32_t Big32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
uint16_t Big16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

int SamplesPerPixel(int colour) {
  switch (colour) {
    case kRgb:
      return 3;
    case kGreyAlpha:
      return 2;
    case kRgba:
      return 4;
    default:
      return 1;
  }
}

bool Supported(int colour, int depth) {
  switch (colour) {
    case kGrey:
    case kPalette:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kRgb:
    case kGreyAlpha:
    case kRgba:
      return depth == 8;
    default:
      return false;
  }
}

// The Paeth predictor of a byte from its left (a), upper (b) and upper-left
// (c) neighbours: the one nearest to a + b - c, ties going to a, then b.
inline int Paeth(int a, int b, int c) {
  int pa = b > c ? b - c : c - b;  // |p - a|
  int pb = a > c ? a - c : c - a;  // |p - b|
  int pc = a + b - 2 * c;          // p - c
  if (pc < 0) pc = -pc;
  if (pb < pa) {
    pa = pb;
    a = b;
  }
  return pc < pa ? c : a;
}

// Undoes the row filters in place: `rows` rows of a filter byte and
// `row_bytes` bytes each. False on an unknown filter type. The first
// `pixel_bytes` bytes of a row have no left neighbour, and the first row no
// upper one: those count as 0, which turns the predictors into simpler ones.
bool Unfilter(uint8_t* data, size_t rows, size_t row_bytes, size_t pixel_bytes) {
  const uint8_t* previous = nullptr;
  const size_t lead = std::min(pixel_bytes, row_bytes);
  for (size_t y = 0; y < rows; ++y) {
    uint8_t filter = data[0];
    uint8_t* row = data + 1;
    switch (filter) {
      case 0:
        break;
      case 1:  // left
        for (size_t x = pixel_bytes; x < row_bytes; ++x) row[x] += row[x - pixel_bytes];
        break;
      case 2:  // up
        if (previous) {
          for (size_t x = 0; x < row_bytes; ++x) row[x] += previous[x];
        }
        break;
      case 3:  // the mean of left and up
        if (previous) {
          for (size_t x = 0; x < lead; ++x) row[x] += previous[x] >> 1;
          for (size_t x = lead; x < row_bytes; ++x) {
            row[x] = static_cast<uint8_t>(row[x] + ((row[x - pixel_bytes] + previous[x]) >> 1));
          }
        } else {
          for (size_t x = lead; x < row_bytes; ++x) row[x] += row[x - pixel_bytes] >> 1;
        }
        break;
      case 4:  // Paeth: without neighbours on one side it is the other one
        if (previous) {
          for (size_t x = 0; x < lead; ++x) row[x] += previous[x];
          for (size_t x = lead; x < row_bytes; ++x) {
            row[x] = static_cast<uint8_t>(
                row[x] + Paeth(row[x - pixel_bytes], previous[x], previous[x - pixel_bytes]));
          }
        } else {
          for (size_t x = lead; x < row_bytes; ++x) row[x] += row[x - pixel_bytes];
        }
        break;
      default:
        return false;
    }
    previous = row;
    data += 1 + row_bytes;
  }
  return true;
}

// Returns false, first saying in *damage (when given) what is wrong with the file.
bool Damaged(std::string* damage, const char* why) {
  if (damage) *damage = why;
  return false;
}

uint8_t Premultiply(uint8_t colour, uint8_t alpha) {
  return static_cast<uint8_t>((colour * alpha + 127) / 255);
}

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  int depth = 0;
  int colour = 0;
  uint8_t palette[256][3] = {};
  uint8_t palette_alpha[256];
  int palette_size = 0;
  bool has_key = false;  // tRNS of grey or RGB: the one colour that is clear
  uint16_t key[3] = {};
  std::vector<uint8_t> compressed;
};

// Sets the pixels of one unfiltered row; false on a palette index that the
// palette does not hold.
bool ExpandRow(const Image& image, const uint8_t* row, uint8_t* out) {
  // The everyday kinds, opaque or with their own alpha, without a look at
  // the colour type per pixel.
  if (image.colour == kRgb && !image.has_key) {
    for (uint32_t x = 0; x < image.width; ++x, out += 4, row += 3) {
      out[0] = row[2];
      out[1] = row[1];
      out[2] = row[0];
      out[3] = 255;
    }
    return true;
  }
  if (image.colour == kRgba) {
    for (uint32_t x = 0; x < image.width; ++x, out += 4, row += 4) {
      const uint8_t a = row[3];
      if (a == 255) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
      } else {
        out[0] = Premultiply(row[2], a);
        out[1] = Premultiply(row[1], a);
        out[2] = Premultiply(row[0], a);
      }
      out[3] = a;
    }
    return true;
  }
  const int depth = image.depth;
  const int per_byte = 8 / depth;
  const unsigned mask = (1u << depth) - 1;
  for (uint32_t x = 0; x < image.width; ++x, out += 4) {
    uint8_t r, g, b, a = 255;
    switch (image.colour) {
      case kGrey:
      case kPalette: {
        // Samples of fewer than 8 bits are packed, the first in the top bits.
        unsigned value;
        if (depth < 8) {
          int shift = 8 - depth * (static_cast<int>(x % per_byte) + 1);
          value = (row[x / per_byte] >> shift) & mask;
        } else {
          value = row[x];
        }
        if (image.colour == kPalette) {
          if (static_cast<int>(value) >= image.palette_size) return false;
          r = image.palette[value][0];
          g = image.palette[value][1];
          b = image.palette[value][2];
          a = image.palette_alpha[value];
        } else {
          r = g = b = static_cast<uint8_t>(value * 255 / mask);
          if (image.has_key && value == image.key[0]) a = 0;
        }
        break;
      }
      case kRgb:
        r = row[3 * x];
        g = row[3 * x + 1];
        b = row[3 * x + 2];
        if (image.has_key && r == image.key[0] && g == image.key[1] && b == image.key[2]) a = 0;
        break;
      default:  // kGreyAlpha (RGBA rows are expanded above)
        r = g = b = row[2 * x];
        a = row[2 * x + 1];
        break;
    }
    out[0] = Premultiply(b, a);
    out[1] = Premultiply(g, a);
    out[2] = Premultiply(r, a);
    out[3] = a;
  }
  return true;
}

// Reads IHDR's body. False for a kind of file this reader leaves to the
// system, and (with *damage set) for values no PNG file has.
bool ReadHeader(const uint8_t* data, Image* image, std::string* damage) {
  image->width = Big32(data);
  image->height = Big32(data + 4);
  image->depth = data[8];
  image->colour = data[9];
  if (image->width == 0 || image->height == 0 || image->width > kMaxChunkLength ||
      image->height > kMaxChunkLength) {
    return Damaged(damage, "its header gives a width or height of 0 or over 2^31 - 1");
  }
  if (int64_t{image->width} * image->height > kMaxPicturePixels) {
    return Damaged(damage, "it has more pixels than a picture may have");
  }
  // Compression and filter method 0; interlacing is left to the system.
  if (data[10] != 0 || data[11] != 0 || data[12] > 1) {
    return Damaged(damage, "its header gives an unknown compression, filter or interlace method");
  }
  if (!Supported(image->colour, image->depth)) {
    const bool valid = image->depth == 16 && image->colour != kPalette && image->colour != 1 &&
                       image->colour != 5 && image->colour <= kRgba;
    return valid ? false
                 : Damaged(damage,
                           "its header gives a colour type and bit depth "
                           "that do not go together");
  }
  return data[12] == 0;
}

bool ReadTransparency(const uint8_t* data, uint32_t length, Image* image) {
  switch (image->colour) {
    case kGrey:
      if (length != 2) return false;
      image->key[0] = Big16(data);
      image->has_key = true;
      return true;
    case kRgb:
      if (length != 6) return false;
      for (int i = 0; i < 3; ++i) image->key[i] = Big16(data + 2 * i);
      image->has_key = true;
      return true;
    case kPalette:
      if (image->palette_size == 0 || length > static_cast<uint32_t>(image->palette_size)) {
        return false;
      }
      std::memcpy(image->palette_alpha, data, length);
      return true;
    default:
      return false;  // the image has an alpha channel of its own
  }
}

// Walks the chunks after the signature; true when the file is whole and
// holds nothing this reader declines.
bool ReadChunks(const uint8_t* data, size_t size, Image* image, std::string* damage) {
  size_t pos = sizeof kSignature;
  bool header = false, image_data = false, image_data_ended = false;
  for (;;) {
    if (size - pos < 12) return Damaged(damage, "the file is cut short: it has no IEND chunk");
    const uint32_t length = Big32(data + pos);
    if (length > kMaxChunkLength || length > size - pos - 12) {
      return Damaged(damage, "the file is cut short inside a chunk");
    }
    const uint8_t* type = data + pos + 4;
    const uint8_t* body = type + 4;
    const bool critical = (type[0] & 0x20) == 0;
    auto named = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };
    const bool is_data = named("IDAT");
    const bool read = critical || named("tRNS") || named("gAMA");
    if (read && crc32(crc32(0, nullptr, 0), type, length + 4) != Big32(body + length)) {
      return Damaged(damage, "a chunk fails its CRC check");
    }
    if (!header && !named("IHDR")) return Damaged(damage, "its first chunk is not IHDR");
    if (image_data && !is_data) image_data_ended = true;
    if (named("IHDR")) {
      if (header || length != 13)
        return Damaged(damage, "its IHDR chunk is repeated or not 13 bytes");
      if (!ReadHeader(body, image, damage)) return false;
      header = true;
    } else if (is_data) {
      if (image_data_ended) return Damaged(damage, "its IDAT chunks are not one after another");
      if (image->colour == kPalette && image->palette_size == 0) {
        return Damaged(damage,
                       "it has palette colours but no palette (PLTE) before its image data");
      }
      image_data = true;
      image->compressed.insert(image->compressed.end(), body, body + length);
    } else if (named("IEND")) {
      return image_data || Damaged(damage, "it has no image data (IDAT)");
    } else if (named("PLTE")) {
      const uint32_t entries = length / 3;
      if (image_data || image->palette_size != 0 || length % 3 != 0 || entries == 0 ||
          entries > 256 || image->colour == kGrey || image->colour == kGreyAlpha) {
        return Damaged(damage, "its palette (PLTE) is misplaced, repeated or of a wrong size");
      }
      if (image->colour == kPalette) {
        if (entries > (1u << image->depth)) {
          return Damaged(damage, "its palette (PLTE) has more colours than its bit depth allows");
        }
        std::memcpy(image->palette, body, length);
        image->palette_size = static_cast<int>(entries);
      }
    } else if (named("tRNS")) {
      if (image_data || image->has_key || !ReadTransparency(body, length, image)) {
        return Damaged(damage, "its transparency (tRNS) is misplaced, repeated or of a wrong size");
      }
    } else if (named("gAMA")) {
      if (length != 4) return Damaged(damage, "its gamma (gAMA) chunk is not 4 bytes");
      if (Big32(body) != kUsualGamma) return false;
    } else if (named("iCCP") || critical) {
      return false;
    }
    pos += 12 + length;
  }
}

// Decodes the zlib stream (header, deflate data, Adler-32) in `stream` into
// exactly `size` bytes at `out`; false when it is damaged, cut short or
// yields another size. Bytes after the stream are ignored.
bool Inflate(const std::vector<uint8_t>& stream, uint8_t* out, size_t size) {
  if (stream.size() < 2) return false;
  const unsigned method = stream[0], flags = stream[1];
  if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 ||
      (flags & 0x20) != 0) {
    return false;  // not deflate, a window over 32 KiB, or a preset dictionary
  }
  class Whole : public CompressedBytes {
   public:
    Whole(const uint8_t* data, size_t size) : span_{data, size} {}
    Span Next() override { return std::exchange(span_, Span{nullptr, 0}); }

   private:
    Span span_;
  } in(stream.data() + 2, stream.size() - 2);
  class Fill : public DecodedBytes {
   public:
    explicit Fill(uint8_t* out) : out_(out) {}
    void Take(const uint8_t* data, size_t size) override {
      std::memcpy(out_, data, size);
      out_ += size;
    }

   private:
    uint8_t* out_;
  } fill(out);
  DeflateDecoder decoder;
  DeflateDecoder::Outcome outcome = decoder.Decode(in, size, fill);
  if (outcome.result != DeflateDecoder::Result::kEnd || outcome.produced != size) return false;
  const size_t check = 2 + static_cast<size_t>(outcome.consumed);
  if (stream.size() - check < 4) return false;
  // The rows of the largest picture decoded here fit one call.
  const uLong adler = adler32(adler32(0, nullptr, 0), out, static_cast<uInt>(size));
  return adler == Big32(stream.data() + check);
}

}  // namespace

bool IsPng(const uint8_t* data, size_t size) {
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool DecodePng(const uint8_t* data, size_t size, PngPixels* pixels, std::string* damage) {
  if (!IsPng(data, size)) return Damaged(damage, "it has no PNG signature");
  Image image;
  std::memset(image.palette_alpha, 255, sizeof image.palette_alpha);
  if (!ReadChunks(data, size, &image, damage)) return false;

  const size_t pixel_bits = static_cast<size_t>(SamplesPerPixel(image.colour)) * image.depth;
  const size_t row_bytes = (image.width * pixel_bits + 7) / 8;
  const size_t pixel_bytes = pixel_bits < 8 ? 1 : pixel_bits / 8;
  const size_t raw_size = image.height * (1 + row_bytes);
  std::vector<uint8_t> raw(raw_size);
  // The stream must end having filled the rows exactly.
  if (!Inflate(image.compressed, raw.data(), raw_size)) {
    return Damaged(damage, "its image data are damaged or do not fill its rows exactly");
  }
  if (!Unfilter(raw.data(), image.height, row_bytes, pixel_bytes)) {
    return Damaged(damage, "a row has an unknown filter type");
  }

  std::vector<uint8_t> bgra(size_t{image.width} * image.height * 4);
  for (uint32_t y = 0; y < image.height; ++y) {
    if (!ExpandRow(image, raw.data() + y * (1 + row_bytes) + 1,
                   bgra.data() + size_t{y} * image.width * 4)) {
      return Damaged(damage, "a pixel's colour lies beyond its palette");
    }
  }
  pixels->width = static_cast<int>(image.width);
  pixels->height = static_cast<int>(image.height);
  pixels->bgra = std::move(bgra);
  return true;
}

}  // namespace cdmenu
