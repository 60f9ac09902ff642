/*
 * Judges a picture file from its bytes alone and puts the judgement into words. NotePicture runs
 * the general check first, then looks through a PNG file's chunks with GdiplusOnlyParts, and
 * decodes the file when that names nothing. Its answers stay in a static map until the process
 * ends. FateText words the result for a reader, and ConvertCommand gives the command that takes a
 * file off the GDI+ path.
 */
#include "picture_notes.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/picture_check.h"
#include "common/png_decoder.h"

namespace cdcheck {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr uint32_t kUsualGamma = 45455;  // 1/2.2 in units of 1/100000, which the decoder takes

// PNG stores its numbers with the highest byte first: 00 00 B1 8F is 45455. The caller makes sure
// that four bytes are there.
uint32_t Big32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Keeps the order of first sight and drops repeats, so two chunks of one kind are named once.
void AddPart(std::vector<std::string>* parts, const std::string& part) {
  for (const std::string& seen : *parts) {
    if (seen == part) return;
  }
  parts->push_back(part);
}

}  // namespace

std::string GdiplusOnlyParts(std::string_view png) {
  const auto* data = reinterpret_cast<const unsigned char*>(png.data());
  if (!cdmenu::IsPng(data, png.size())) return {};
  std::vector<std::string> parts;
  size_t pos = kSignatureSize;
  // Twelve bytes are the least a chunk takes: length, type and checksum, four each. The
  // subtraction is unsigned, so pos must not pass the end; the length test below keeps it so from
  // chunk to chunk.
  while (png.size() - pos >= 12) {
    const uint32_t length = Big32(data + pos);
    // Compared by subtracting, since adding 12 to a huge length could wrap around. A chunk that
    // runs past the end stops the walk, and the parts found so far still count.
    if (length > png.size() - pos - 12) break;
    const unsigned char* type = data + pos + 4;
    const unsigned char* body = type + 4;
    auto named = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };
    // The length test guards the reads below: byte 8 of the header is the bit depth, byte 12 the
    // interlace method.
    if (named("IHDR") && length == 13) {
      if (body[8] == 16) AddPart(&parts, "16 bits per sample");
      if (body[12] == 1) AddPart(&parts, "interlacing");
    } else if (named("iCCP")) {
      AddPart(&parts, "a colour profile (iCCP)");
    } else if (named("gAMA") && length == 4 && Big32(body) != kUsualGamma) {
      AddPart(&parts, "a gamma (gAMA) other than 1/2.2");
    } else if (named("IEND")) {
      break;
    } else if ((type[0] & 0x20) == 0 && !named("IDAT") && !named("PLTE")) {
      // In PNG an upper-case first letter (bit 0x20 clear) marks a chunk that a decoder must
      // understand. "tEXt" has the bit set and is passed over.
      AddPart(&parts, "the critical chunk " + std::string(png.substr(pos + 4, 4)));
    }
    pos += 12 + length;
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

PictureNote NotePicture(const std::optional<std::string>& bytes) {
  PictureNote note;
  if (!bytes) return note;
  // A CD's menus name the same few pictures in every run of a matrix or a
  // lint: each content is judged once (by its size and hash). cdcheck runs
  // on one thread.
  static std::map<std::pair<size_t, size_t>, PictureNote> judged;
  const std::pair<size_t, size_t> key{bytes->size(), std::hash<std::string>()(*bytes)};
  auto known = judged.find(key);
  if (known != judged.end()) return known->second;
  const cdmenu::PictureCheck check = cdmenu::CheckPicture(*bytes);
  note.format = check.format;
  note.width = check.width;
  note.height = check.height;
  // Holds unless a test below changes it; for formats other than PNG the general check alone
  // decides.
  note.fate = PictureFate::kShown;
  if (!check.ok) {
    note.fate = PictureFate::kDoesNotLoad;
    note.why = check.problem;
  } else if (check.format == "PNG") {
    // What the decoder leaves to GDI+ it declines before decoding; anything
    // else is decoded once, which also finds damage.
    note.why = GdiplusOnlyParts(*bytes);
    cdmenu::PngPixels pixels;
    std::string damage;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    if (!note.why.empty()) {
      note.fate = PictureFate::kNeedsGdiplus;
    } else if (!cdmenu::DecodePng(data, bytes->size(), &pixels, &damage)) {
      // The decoder refuses in two ways: with a damage text the file is broken, without one it is
      // a kind left to GDI+.
      note.fate = damage.empty() ? PictureFate::kNeedsGdiplus : PictureFate::kDoesNotLoad;
      note.why =
          damage.empty() ? "a kind of PNG file the program's own decoder does not read" : damage;
    }
  }
  // A PNG file can pass the check, which fills in its size, and still fail in decoding; the size
  // is then taken back.
  if (note.fate == PictureFate::kDoesNotLoad) note.width = note.height = 0;
  judged[key] = note;
  return note;
}

// The path stands in the command twice, so the file is rewritten in place. The "PNG32:" prefix
// sets the output format whatever the name ends in.
std::string ConvertCommand(const std::string& name) {
  std::string path;
  for (char c : name) path += c == '\\' ? '/' : c;
  return "convert " + path + " -depth 8 -interlace none -strip PNG32:" + path;
}

std::string FateText(const PictureNote& note) {
  switch (note.fate) {
    case PictureFate::kShown:
      return {};
    case PictureFate::kMissing:
      return "missing";
    case PictureFate::kDoesNotLoad:
      return "does not load: " + note.why;
    case PictureFate::kNeedsGdiplus:
      break;
  }
  return "needs GDI+ (" + note.why + ")";
}

}  // namespace cdcheck
