/*
 * Decides from the bytes alone whether a picture is complete, by walking each format's headers,
 * blocks or chunks without decoding a pixel. CheckImage picks the format by the leading bytes and
 * passes the whole string to one checker, which ends in Good or Fail. The byte readers test no
 * bounds, so a checker has to compare offsets with the size before it reads.
 */
#include "image_check.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace cdcheck {
namespace {

// The casts matter where char is signed: a byte of 0xFF would otherwise widen to -1 and set all
// the higher bits. The bytes 34 12 give 0x1234. The caller must make sure that at + 1 is inside
// the string.
uint32_t Le16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}
uint32_t Le32(const std::string& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
uint32_t Be16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Be32(const std::string& b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }

ImageCheck Fail(const char* format, const std::string& problem) {
  ImageCheck check;
  check.format = format;
  check.problem = problem;
  return check;
}

// The test for a zero size sits here so that every format gets it, even when the rest of its
// structure is in order.
ImageCheck Good(const char* format, long width, long height) {
  if (width <= 0 || height <= 0) return Fail(format, "its header gives a size of zero pixels");
  ImageCheck check;
  check.ok = true;
  check.format = format;
  check.width = static_cast<int>(width);
  check.height = static_cast<int>(height);
  return check;
}

// The first test covers the 14-byte file header and the 12-byte info header, the smallest form
// accepted. The info header's own size field then tells where width, height and depth are found.
ImageCheck CheckBmp(const std::string& b) {
  if (b.size() < 26) return Fail("BMP", "the file ends inside its header");
  uint32_t offset = Le32(b, 10);
  uint32_t info = Le32(b, 14);
  long width, height;
  uint32_t bits, compression = 0;
  if (info == 12) {
    width = Le16(b, 18);
    height = Le16(b, 20);
    bits = Le16(b, 24);
  } else if (info >= 40 && info <= 124) {
    // The 26 bytes tested above do not reach the depth at 28 and the compression at 30 of the
    // longer header.
    if (b.size() < 14 + 40) return Fail("BMP", "the file ends inside its header");
    width = static_cast<int32_t>(Le32(b, 18));
    // A negative height marks a bitmap stored top row first. The number of rows is the same, so
    // the sign is dropped.
    height = std::labs(static_cast<int32_t>(Le32(b, 22)));
    bits = Le16(b, 28);
    compression = Le32(b, 30);
  } else {
    return Fail("BMP", "its header has an unknown size (" + std::to_string(info) + ")");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail("BMP", "it has " + std::to_string(bits) + " bits per pixel");
  }
  if (offset >= b.size()) return Fail("BMP", "its pixel data lie past the end of the file");
  // The byte count follows from the size for uncompressed pixels alone, so other files skip this
  // test. Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12
  // bytes. The 64-bit arithmetic keeps large sizes from wrapping.
  if (compression == 0 && width > 0 && height > 0) {
    uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (offset + row * static_cast<uint64_t>(height) > b.size()) {
      return Fail("BMP", "the file is cut short: its pixel data need " +
                             std::to_string(offset + row * height) + " bytes, it has " +
                             std::to_string(b.size()));
    }
  }
  return Good("BMP", width, height);
}

// Skips GIF data sub-blocks from `at`; false when the file ends first.
bool SkipSubBlocks(const std::string& b, size_t* at) {
  while (*at < b.size()) {
    // A sub-block is a length byte and that many data bytes, and a length of zero ends the chain.
    // For 02 AA BB 00 the position moves by 3, then by 1.
    uint8_t size = static_cast<uint8_t>(b[*at]);
    *at += 1 + size;
    if (size == 0) return *at <= b.size();
  }
  return false;
}

// Walks the blocks behind the 13 bytes of header and screen descriptor. Reaching the end of the
// bytes without the 0x3B trailer is accepted as long as one whole image came before.
ImageCheck CheckGif(const std::string& b) {
  if (b.size() < 13) return Fail("GIF", "the file ends inside its header");
  long width = Le16(b, 6), height = Le16(b, 8);
  uint8_t flags = static_cast<uint8_t>(b[10]);
  size_t at = 13;
  // The low three bits give the colour table's size, three bytes a colour: 7 means 3 << 8 = 768
  // bytes. A table that runs past the end skips the loop and is reported as holding no image.
  if (flags & 0x80) at += 3u << ((flags & 7) + 1);
  bool image = false;
  while (at < b.size()) {
    uint8_t kind = static_cast<uint8_t>(b[at]);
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
  return Good("GIF", width, height);
}

ImageCheck CheckJpeg(const std::string& b) {
  size_t at = 2;
  long width = 0, height = 0;
  bool frame = false;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return Fail("JPEG", "a segment has no marker");
    uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    // Extra 0xFF bytes may pad the space before a marker. Moving one byte lets the second 0xFF be
    // tried as the marker's start.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone, with no length field. Reading one would take the next marker for
    // a length.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    uint32_t length = Be16(b, at + 2);
    // The length counts its own two bytes but not the marker, hence the minimum of 2 and the step
    // of 2 + length.
    if (length < 2 || at + 2 + length > b.size()) {
      return Fail("JPEG", "the file is cut short in a segment");
    }
    // Frame headers use C0 to CF except C4, C8 and CC, which have other uses. Taking one of those
    // for a frame would read a wrong size.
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
      // Compressed scan data carry no length, so the end marker is searched for. Bytes after it do
      // no harm.
      if (b.find("\xFF\xD9", at + 2 + length) == std::string::npos) {
        return Fail("JPEG", "the file is cut short: it has no end marker");
      }
      return Good("JPEG", width, height);
    }
    at += 2 + length;
  }
  return Fail("JPEG", "the file is cut short before its scan");
}

ImageCheck CheckPng(const std::string& b) {
  size_t at = 8;
  long width = 0, height = 0;
  bool header = false, data = false;
  while (at + 12 <= b.size()) {
    uint32_t length = Be32(b, at);
    std::string type = b.substr(at + 4, 4);
    // The 12 bytes are length, type and CRC. The loop condition keeps the subtraction from going
    // below zero, and nothing is added to a length that could be huge.
    if (length > b.size() - at - 12) return Fail("PNG", "the file is cut short in chunk " + type);
    // A capital first letter marks a chunk needed to show the picture. A wrong CRC in an optional
    // chunk is let pass.
    bool critical = type[0] >= 'A' && type[0] <= 'Z';
    // The CRC covers the type and the data but not the length field, so it starts at at + 4 and
    // runs length + 4 bytes.
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), length + 4);
    if (critical && crc != Be32(b, at + 8 + length)) {
      return Fail("PNG", "chunk " + type + " fails its CRC check");
    }
    if (!header && type != "IHDR") return Fail("PNG", "its first chunk is not IHDR");
    if (type == "IHDR") {
      if (length < 13) return Fail("PNG", "its IHDR chunk is too short");
      width = static_cast<long>(Be32(b, at + 8));
      height = static_cast<long>(Be32(b, at + 12));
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

ImageCheck CheckIco(const std::string& b) {
  uint32_t count = Le16(b, 4);
  if (count == 0) return Fail("ICO", "it holds no image");
  if (6 + 16 * static_cast<size_t>(count) > b.size()) {
    return Fail("ICO", "the file ends inside its directory");
  }
  for (uint32_t i = 0; i < count; ++i) {
    size_t entry = 6 + 16 * i;
    uint64_t size = Le32(b, entry + 8), offset = Le32(b, entry + 12);
    // This test must come first: it keeps the offset inside the string for the compare and reads
    // below.
    if (size == 0 || offset + size > b.size()) {
      return Fail("ICO", "image " + std::to_string(i + 1) + " lies past the end of the file");
    }
    bool png = b.compare(offset, 8, "\x89PNG\r\n\x1a\n") == 0;
    if (!png && (size < 40 || Le32(b, offset) != 40)) {
      return Fail("ICO", "image " + std::to_string(i + 1) + " is neither a bitmap nor a PNG");
    }
  }
  long width = static_cast<uint8_t>(b[6]), height = static_cast<uint8_t>(b[7]);
  // The directory has one byte for each side, and 0 there stands for 256.
  return Good("ICO", width == 0 ? 256 : width, height == 0 ? 256 : height);
}

}  // namespace

ImageCheck CheckImage(const std::string& bytes) {
  if (bytes.empty()) return Fail("", "the file is empty");
  if (bytes.compare(0, 2, "BM") == 0) return CheckBmp(bytes);
  if (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0) {
    return CheckGif(bytes);
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return CheckJpeg(bytes);
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return CheckPng(bytes);
  // Tried last because these few small numbers are a much weaker sign than the other signatures.
  // The size test must precede the reads, and CheckIco relies on it for the count at 4.
  if (bytes.size() >= 6 && Le16(bytes, 0) == 0 && (Le16(bytes, 2) == 1 || Le16(bytes, 2) == 2)) {
    return CheckIco(bytes);
  }
  return Fail("", "it is not a BMP, GIF, JPEG, PNG or ICO image");
}

}  // namespace cdcheck
