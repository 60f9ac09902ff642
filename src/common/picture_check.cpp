/*
 * Recognises a picture format from the first bytes, then walks that format's structure to see that
 * the data it announces are present, without decoding a pixel. CheckPicture picks the checker,
 * which stops at the first problem it finds. Fail builds a result with a reason and no size; Good
 * applies the size limits and may itself return a failure, so a checker with more work to do tests
 * its ok first. An icon is a container, so the images inside it are checked one by one.
 */
#include "common/picture_check.h"

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace cdmenu {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Without the casts a byte such as 0x80 would turn negative where char is signed and fill the
// upper bits. The caller makes sure that at + 1 is inside.
uint32_t Le16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t Le32(std::string_view b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
uint32_t Be16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Be32(std::string_view b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }

// One piece of a reason: a text or a number.
struct Piece {
  Piece(const char* text) : text(text) {}
  Piece(const std::string& text) : text(text) {}
  Piece(std::string_view text) : text(text) {}
  Piece(uint64_t number) : number(number), is_number(true) {}
  // Refers to the caller's characters, so a string passed in must live until Text returns.
  std::string_view text;
  uint64_t number = 0;
  bool is_number = false;
};

// The pieces one after another (one call a reason keeps the code small).
std::string Text(std::initializer_list<Piece> pieces) {
  std::string text;
  for (const Piece& piece : pieces) {
    if (!piece.is_number) {
      text.append(piece.text.data(), piece.text.size());
      continue;
    }
    // The largest 64-bit number, 18446744073709551615, has 20 digits; they come out lowest first
    // and are appended in reverse.
    char digits[20];
    size_t count = 0;
    uint64_t rest = piece.number;
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (count > 0) text.push_back(digits[--count]);
  }
  return text;
}

PictureCheck Fail(const char* format, std::string_view problem) {
  PictureCheck check;
  check.format = format;
  check.problem.assign(problem.data(), problem.size());
  return check;
}

// A picture of width x height pixels, when that is at least one pixel and
// within the budget.
PictureCheck Good(const char* format, int64_t width, int64_t height) {
  if (width == 0 || height == 0) return Fail(format, "its header gives a size of zero pixels");
  if (width < 0 || height < 0) return Fail(format, "its header gives a negative size");
  // Testing each side alone first keeps the product within 64 bits: with both at most 2^24 it is
  // at most 2^48. 4096 x 4096 is exactly the limit and passes, 4097 x 4096 does not.
  if (width > kMaxPicturePixels || height > kMaxPicturePixels ||
      width * height > kMaxPicturePixels) {
    return Fail(format, Text({"its header gives ", static_cast<uint64_t>(width), " x ",
                              static_cast<uint64_t>(height), " pixels, more than the ",
                              static_cast<uint64_t>(kMaxPicturePixels), " a picture may have"}));
  }
  PictureCheck check;
  check.ok = true;
  check.format = format;
  check.width = static_cast<int>(width);
  check.height = static_cast<int>(height);
  return check;
}

// The bytes of one row of `width` pixels of `bits` bits, padded to 4 bytes.
uint64_t RowBytes(int64_t width, uint32_t bits) {
  // Rounds up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units, 12
  // bytes.
  return (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
}

bool KnownBitCount(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The colour table's entries: all 2^bits of them unless the header gives
// fewer; none above 8 bits a pixel.
uint64_t TableEntries(uint32_t bits, uint32_t used) {
  // CheckBmp calls this before it has checked the bit count, so this line also keeps the shift
  // below in range when a header gives, say, 40000 bits.
  if (bits > 8) return 0;
  const uint32_t all = 1u << bits;
  return used == 0 || used > all ? all : used;
}

PictureCheck CheckBmp(std::string_view b) {
  if (b.size() < 18) return Fail("BMP", "the file ends inside its header");
  const uint32_t offset = Le32(b, 10);
  const uint32_t info = Le32(b, 14);
  if (info != 12 && (info < 40 || info > 124)) {
    return Fail("BMP", Text({"its header has an unknown size (", uint64_t{info}, ")"}));
  }
  if (b.size() < 14 + uint64_t{info}) return Fail("BMP", "the file ends inside its header");
  int64_t width, height;
  uint32_t bits, compression = 0, used = 0;
  uint64_t table = 14 + uint64_t{info};
  if (info == 12) {
    width = Le16(b, 18);
    height = Le16(b, 20);
    bits = Le16(b, 24);
    table += TableEntries(bits, 0) * 3;
  } else {
    width = static_cast<int32_t>(Le32(b, 18));
    height = static_cast<int32_t>(Le32(b, 22));
    // The value is already 64 bits wide, so even -2147483648 can be negated.
    if (height < 0) height = -height;  // rows top first
    bits = Le16(b, 28);
    compression = Le32(b, 30);
    used = Le32(b, 46);
    // Larger info headers hold the masks themselves.
    if (compression == 3 && info == 40) table += 12;  // the three colour masks
    table += TableEntries(bits, used) * 4;
  }
  if (!KnownBitCount(bits))
    return Fail("BMP", Text({"it has ", uint64_t{bits}, " bits per pixel"}));
  // Uncompressed, run-length coded (8 or 4 bits) or with colour masks.
  const bool plain = compression == 0 || compression == 3;
  if (!plain && !(compression == 1 && bits == 8) && !(compression == 2 && bits == 4)) {
    return Fail("BMP",
                Text({"its pixels are stored in a way the system does not read (compression ",
                      uint64_t{compression}, ")"}));
  }
  // Has to precede the sums below: once the size is within the budget, row bytes times height
  // cannot overflow.
  PictureCheck good = Good("BMP", width, height);
  if (!good.ok) return good;
  if (table > b.size()) return Fail("BMP", "the file ends inside its colour table");
  if (offset < table) return Fail("BMP", "its pixel data start inside its header");
  if (offset >= b.size()) return Fail("BMP", "its pixel data lie past the end of the file");
  // For 3 x 2 pixels of 24 bits at offset 54 this is 54 + 12 * 2 = 78. The length of run-length
  // coded data does not follow from the picture's size, so for them the sum is not compared.
  const uint64_t need = offset + RowBytes(width, bits) * static_cast<uint64_t>(height);
  if (plain && need > b.size()) {
    return Fail("BMP", Text({"the file is cut short: its pixel data need ", need, " bytes, it has ",
                             uint64_t{b.size()}}));
  }
  return good;
}

// Skips GIF data sub-blocks from `at`; false when the file ends first.
bool SkipSubBlocks(std::string_view b, size_t* at) {
  // A sub-block is a length byte and that many bytes; length 0 ends the chain and leaves *at just
  // after it. A start past the end gives false, so CheckGif can step over a local colour table
  // without checking its size first.
  while (*at < b.size()) {
    uint8_t size = static_cast<uint8_t>(b[*at]);
    *at += 1 + size;
    if (size == 0) return *at <= b.size();
  }
  return false;
}

PictureCheck CheckGif(std::string_view b) {
  if (b.size() < 13) return Fail("GIF", "the file ends inside its header");
  const int64_t width = Le16(b, 6), height = Le16(b, 8);
  uint8_t flags = static_cast<uint8_t>(b[10]);
  size_t at = 13;
  // The low three bits give the table's size: 0x87 means 3 << 8 = 768 bytes, 256 colours of 3
  // bytes.
  if (flags & 0x80) at += 3u << ((flags & 7) + 1);
  bool image = false;
  while (at < b.size()) {
    uint8_t kind = static_cast<uint8_t>(b[at]);
    // The trailer ends the walk, but a file that stops right after a complete block is accepted
    // too.
    if (kind == 0x3B) break;
    if (kind == 0x21) {
      at += 2;
      if (!SkipSubBlocks(b, &at)) return Fail("GIF", "the file is cut short in an extension");
    } else if (kind == 0x2C) {
      if (at + 10 > b.size()) return Fail("GIF", "the file is cut short in an image");
      uint8_t local = static_cast<uint8_t>(b[at + 9]);
      at += 10;
      if (local & 0x80) at += 3u << ((local & 7) + 1);
      at += 1;  // the LZW code size
      if (!SkipSubBlocks(b, &at)) return Fail("GIF", "the file is cut short in an image");
      image = true;
    } else {
      return Fail("GIF", "it holds a block of unknown kind");
    }
  }
  if (!image) return Fail("GIF", "it holds no image");
  // This is the logical screen's size from the header; the images' own sizes are not looked at.
  return Good("GIF", width, height);
}

PictureCheck CheckJpeg(std::string_view b) {
  size_t at = 2;
  int64_t width = 0, height = 0;
  bool frame = false;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return Fail("JPEG", "a segment has no marker");
    uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    uint32_t length = Be16(b, at + 2);
    if (length < 2 || at + 2 + length > b.size()) {
      return Fail("JPEG", "the file is cut short in a segment");
    }
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding conditions) lie in the range
    // but are no frame headers.
    bool sof =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (length < 7) return Fail("JPEG", "its frame header is too short");
      height = Be16(b, at + 5);
      width = Be16(b, at + 7);
      frame = true;
    }
    if (marker == 0xDA) {
      if (!frame) return Fail("JPEG", "its scan comes before any frame header");
      // Coded data follow the scan header without a length, so the walk ends here. Searching from
      // this point keeps the end marker of a thumbnail in an earlier segment from counting.
      if (b.find("\xFF\xD9", at + 2 + length) == std::string_view::npos) {
        return Fail("JPEG", "the file is cut short: it has no end marker");
      }
      return Good("JPEG", width, height);
    }
    at += 2 + length;
  }
  return Fail("JPEG", "the file is cut short before its scan");
}

PictureCheck CheckPng(std::string_view b) {
  size_t at = 8;
  int64_t width = 0, height = 0;
  bool header = false, data = false;
  while (at + 12 <= b.size()) {
    uint32_t length = Be32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    // Subtracting avoids a sum that could wrap where size_t has 32 bits; the loop condition keeps
    // the difference from going below zero.
    if (length > b.size() - at - 12)
      return Fail("PNG", Text({"the file is cut short in chunk ", type}));
    bool critical = type[0] >= 'A' && type[0] <= 'Z';
    // The CRC covers the 4-byte type and the data, not the length. A wrong one is let pass in
    // chunks whose type starts with a lower-case letter, which a reader may ignore.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), length + 4);
    if (critical && crc != Be32(b, at + 8 + length)) {
      return Fail("PNG", Text({"chunk ", type, " fails its CRC check"}));
    }
    if (!header && type != "IHDR") return Fail("PNG", "its first chunk is not IHDR");
    if (type == "IHDR") {
      if (header) return Fail("PNG", "it has two IHDR chunks");
      if (length != 13) return Fail("PNG", "its IHDR chunk is not 13 bytes long");
      // Read as unsigned into 64 bits, so a side of 2^31 or more is reported as too large, not as
      // negative.
      width = Be32(b, at + 8);
      height = Be32(b, at + 12);
      // Before any other chunk, so that a huge size is reported as such.
      PictureCheck size = Good("PNG", width, height);
      if (!size.ok) return size;
      header = true;
    } else if (type == "IDAT") {
      data = true;
    } else if (type == "IEND") {
      if (!data) return Fail("PNG", "it has no image data (IDAT)");
      return Good("PNG", width, height);
    }
    at += 12 + length;
  }
  return Fail("PNG", "the file is cut short: it has no IEND chunk");
}

// One image of an icon file, the bytes its directory entry gives: a PNG
// file, or a bitmap header with the colour pixels and the mask after it.
PictureCheck CheckIconImage(std::string_view b, uint32_t number) {
  const std::string image = Text({"image ", uint64_t{number}});
  if (b.compare(0, 8, kPngSignature) == 0) {
    PictureCheck png = CheckPng(b);
    if (!png.ok) return Fail("ICO", Text({image, " (PNG): ", png.problem}));
    return png;
  }
  if (b.size() < 40 || Le32(b, 0) != 40) {
    return Fail("ICO", Text({image, " is neither a bitmap nor a PNG"}));
  }
  const int64_t width = static_cast<int32_t>(Le32(b, 4));
  // A 32 x 32 image states a height of 64. Top-first rows are not accepted as they are in
  // CheckBmp: -64 becomes -32, which Good declines.
  const int64_t height = static_cast<int32_t>(Le32(b, 8)) / 2;  // colour pixels and mask
  const uint32_t bits = Le16(b, 14);
  if (!KnownBitCount(bits)) {
    return Fail("ICO", Text({image, " has ", uint64_t{bits}, " bits per pixel"}));
  }
  PictureCheck good = Good("ICO", width, height);
  if (!good.ok) return Fail("ICO", Text({image, ": ", good.problem}));
  // At 32 x 32 with 32 bits there is no colour table, a colour row takes 128 bytes and a mask row
  // 4: 40 + (128 + 4) * 32 = 4264.
  const uint64_t need =
      40 + TableEntries(bits, Le32(b, 32)) * 4 +
      (RowBytes(width, bits) + RowBytes(width, 1)) * static_cast<uint64_t>(height);
  if (need > b.size()) {
    return Fail("ICO", Text({image, " is cut short: its pixels and mask need ", need,
                             " bytes, it has ", uint64_t{b.size()}}));
  }
  return good;
}

PictureCheck CheckIco(std::string_view b) {
  const uint32_t count = Le16(b, 4);
  if (count == 0) return Fail("ICO", "it holds no image");
  if (6 + 16 * static_cast<size_t>(count) > b.size()) {
    return Fail("ICO", "the file ends inside its directory");
  }
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    // Held in 64 bits, so the sum of two 32-bit fields cannot wrap and pass the test below.
    const uint64_t size = Le32(b, entry + 8), offset = Le32(b, entry + 12);
    if (size == 0 || offset + size > b.size()) {
      return Fail("ICO", Text({"image ", uint64_t{i} + 1, " lies past the end of the file"}));
    }
    PictureCheck image = CheckIconImage(b.substr(offset, size), i + 1);
    if (!image.ok) return image;
  }
  // Taken from the first directory entry, where one byte holds a side and 0 stands for 256.
  const int64_t width = static_cast<uint8_t>(b[6]), height = static_cast<uint8_t>(b[7]);
  return Good("ICO", width == 0 ? 256 : width, height == 0 ? 256 : height);
}

}  // namespace

PictureCheck CheckPicture(std::string_view bytes) {
  if (bytes.empty()) return Fail("", "the file is empty");
  if (bytes.compare(0, 2, "BM") == 0) return CheckBmp(bytes);
  if (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0) {
    return CheckGif(bytes);
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return CheckJpeg(bytes);
  if (bytes.compare(0, 8, kPngSignature) == 0) return CheckPng(bytes);
  // Tried last because its mark is weak: two zero bytes, then 1 for an icon or 2 for a cursor,
  // both reported as ICO.
  if (bytes.size() >= 6 && Le16(bytes, 0) == 0 && (Le16(bytes, 2) == 1 || Le16(bytes, 2) == 2)) {
    return CheckIco(bytes);
  }
  return Fail("", "it is not a BMP, GIF, JPEG, PNG or ICO image");
}

}  // namespace cdmenu
