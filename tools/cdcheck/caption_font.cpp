#include "caption_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

#include "common/text.h"

namespace cdcheck {
namespace {

// The files of the faces the menu's controls use. MS Sans Serif is a raster
// font in several sizes (Wine's sserife.fon has the sizes of Windows' own);
// the system makes its bold by widening every glyph by a pixel.
struct FaceFiles {
  const char* face;
  const char* regular;
  const char* bold;  // nullptr: bold is the regular file widened
  bool raster;       // a .fon file of fixed sizes, numbered by its code page
};
constexpr FaceFiles kFaces[] = {
    {"MS Sans Serif", "sserife.fon", nullptr, true},
    {"Tahoma", "tahoma.ttf", "tahomabd.ttf", false},
};

constexpr int kTabStopChars = 8;  // DrawText's tab stops, in average character widths

// Code page 1252 from 0x80 to 0x9F (0 where the code page has no
// character); the other bytes are the same numbers in Unicode.
constexpr unsigned kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned UnicodeOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using UniqueLibrary = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using UniqueFace = std::unique_ptr<FT_FaceRec_, FaceCloser>;

int Round26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

class FreeTypeFont : public CaptionFont {
 public:
  FreeTypeFont(UniqueLibrary library, UniqueFace face, int scale, bool widen)
      : library_(std::move(library)), face_(std::move(face)), scale_(scale), widen_(widen) {
    FT_Face f = face_.get();
    if (FT_IS_SCALABLE(f)) {
      // The line as GDI makes it of a TrueType font: the Windows ascent and
      // descent of the OS/2 table.
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
      FT_Fixed y_scale = f->size->metrics.y_scale;
      if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        line_height_ = Round26Dot6(FT_MulFix(os2->usWinAscent, y_scale)) +
                       Round26Dot6(FT_MulFix(os2->usWinDescent, y_scale));
        average_ = Round26Dot6(FT_MulFix(os2->xAvgCharWidth, f->size->metrics.x_scale));
      } else {
        line_height_ = Round26Dot6(f->size->metrics.height);
      }
    } else {
      line_height_ = f->available_sizes[0].height * scale_;
      average_ = f->available_sizes[0].width * scale_;
    }
    if (average_ <= 0) average_ = GlyphWidth(static_cast<unsigned char>('x'));
  }

  int EndOf(int x, std::string_view text) const override {
    int width = x;
    for (char c : text) {
      if (c == '\t') {
        int stop = kTabStopChars * average_;
        width = stop > 0 ? (width / stop + 1) * stop : width;
        continue;
      }
      width += GlyphWidth(static_cast<unsigned char>(c));
    }
    return width;
  }

  int LineHeight() const override { return line_height_; }

 private:
  int GlyphWidth(unsigned char byte) const {
    int& known = widths_[byte];
    if (known < 0) known = LoadGlyphWidth(byte);
    return known;
  }

  int LoadGlyphWidth(unsigned char byte) const {
    FT_Face f = face_.get();
    // A raster font is numbered by its code page.
    FT_UInt glyph = FT_Get_Char_Index(f, FT_IS_SCALABLE(f) ? UnicodeOf(byte) : byte);
    // Outlines hinted as Wine hints them, not the embedded bitmaps.
    FT_Int32 flags = FT_IS_SCALABLE(f) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(f, glyph, flags) != 0) return 0;
    return Round26Dot6(f->glyph->advance.x) * scale_ + (widen_ ? 1 : 0);
  }

  UniqueLibrary library_;
  UniqueFace face_;
  int scale_;
  bool widen_;
  int line_height_ = 0;
  int average_ = 0;
  mutable std::array<int, 256> widths_ = Unknown();

  static std::array<int, 256> Unknown() {
    std::array<int, 256> widths;
    widths.fill(-1);
    return widths;
  }
};

// The size of a raster font the system takes for an em of `pixels`: the
// largest whose em is not larger (the smallest when all are), multiplied by
// a whole factor when it is twice as small or smaller.
std::optional<long> RasterFace(FT_Library library, const std::string& path, int pixels,
                               int* scale) {
  FT_Face probe = nullptr;
  if (FT_New_Face(library, path.c_str(), -1, &probe) != 0) return std::nullopt;
  long faces = probe->num_faces;
  FT_Done_Face(probe);
  std::optional<long> best, smallest;
  int best_em = 0, smallest_em = 0;
  for (long index = 0; index < faces; ++index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) continue;
    if (face->num_fixed_sizes > 0) {
      int em = Round26Dot6(face->available_sizes[0].y_ppem);
      if (em <= pixels && (!best || em > best_em)) best = index, best_em = em;
      if (!smallest || em < smallest_em) smallest = index, smallest_em = em;
    }
    FT_Done_Face(face);
  }
  if (!best) {
    *scale = 1;
    return smallest;
  }
  *scale = std::max(1, pixels / best_em);
  return best;
}

}  // namespace

std::vector<std::string> DefaultFontFolders() { return {"/usr/share/wine/fonts"}; }

std::unique_ptr<CaptionFont> OpenCaptionFont(const FontRequest& request,
                                             const std::vector<std::string>& folders,
                                             std::string* problem) {
  const FaceFiles* known = nullptr;
  for (const FaceFiles& face : kFaces) {
    if (cdmenu::ToUpper(face.face) == cdmenu::ToUpper(request.face)) known = &face;
  }
  if (!known) {
    *problem = "no font file is known for the face " + request.face;
    return nullptr;
  }
  const char* file = request.bold && known->bold ? known->bold : known->regular;
  std::string path;
  for (const std::string& folder : folders) {
    std::error_code error;
    std::filesystem::path candidate = std::filesystem::path(folder) / file;
    if (std::filesystem::is_regular_file(candidate, error)) {
      path = candidate.string();
      break;
    }
  }
  if (path.empty()) {
    *problem = request.face + " (" + file + ") is not in ";
    for (size_t i = 0; i < folders.size(); ++i) *problem += (i ? ", " : "") + folders[i];
    if (folders.empty()) *problem += "any font folder";
    return nullptr;
  }
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) {
    *problem = "FreeType did not start";
    return nullptr;
  }
  UniqueLibrary library(raw_library);
  int pixels = static_cast<int>(std::lround(request.points * 96 / 72.0));
  long index = 0;
  int scale = 1;
  bool raster = known->raster;
  if (raster) {
    std::optional<long> face = RasterFace(library.get(), path, pixels, &scale);
    if (!face) {
      *problem = path + " holds no font FreeType can read";
      return nullptr;
    }
    index = *face;
  }
  FT_Face raw_face = nullptr;
  if (FT_New_Face(library.get(), path.c_str(), index, &raw_face) != 0) {
    *problem = path + " holds no font FreeType can read";
    return nullptr;
  }
  UniqueFace face(raw_face);
  if (raster) {
    if (face->num_charmaps > 0) FT_Set_Charmap(face.get(), face->charmaps[0]);
    if (FT_Select_Size(face.get(), 0) != 0) {
      *problem = path + " holds no font FreeType can read";
      return nullptr;
    }
  } else if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixels)) != 0) {
    *problem = path + " cannot be sized to " + std::to_string(pixels) + " pixels";
    return nullptr;
  }
  bool widen = request.bold && !known->bold;
  return std::make_unique<FreeTypeFont>(std::move(library), std::move(face), scale, widen);
}

}  // namespace cdcheck
