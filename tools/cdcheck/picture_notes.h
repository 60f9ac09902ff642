// What the menu does with a picture file of the CD: shows it with its own
// decoding or the system's plain loading, hands it to GDI+ (slower, and not
// shown at all where GDI+ is missing), or drops it. For lint's warnings and
// for show's reasons beside a picture that is not there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cdcheck {

enum class PictureFate {
  kShown,         // loads without GDI+
  kNeedsGdiplus,  // a PNG file the program's own decoder leaves to GDI+
  kMissing,       // no such file on the CD
  kDoesNotLoad,   // no picture the program takes (damaged, of no known kind)
};

struct PictureNote {
  PictureFate fate = PictureFate::kMissing;
  std::string format;  // "PNG", "BMP", ...; empty when unknown
  int width = 0, height = 0;
  // kNeedsGdiplus: what the file has that the decoder leaves to GDI+
  // ("16 bits per sample, interlacing"); kDoesNotLoad: what is wrong.
  std::string why;
};

// Judges the bytes of a picture file (nullopt: the file is missing). Reads
// the bytes only; remembers its answer for the same bytes (not thread-safe).
PictureNote NotePicture(const std::optional<std::string>& bytes);

// What a PNG file has that the program's own decoder leaves to the system
// (16-bit samples, interlacing, a colour profile, a gamma other than 1/2.2,
// an unknown critical chunk), joined by ", "; empty when it has none of them
// or is no PNG file.
std::string GdiplusOnlyParts(std::string_view png);

// The ImageMagick command line that rewrites `name` as a PNG file the
// program decodes itself: 8 bits per sample, not interlaced, no colour
// profile or gamma.
std::string ConvertCommand(const std::string& name);

// "needs GDI+ (16 bits per sample)", "missing", "does not load: ..." for
// show's lines; "" for kShown.
std::string FateText(const PictureNote& note);

}  // namespace cdcheck
