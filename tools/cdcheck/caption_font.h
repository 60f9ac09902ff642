// A control's font as the system makes it at 96 DPI (a height of -points *
// 96 / 72 pixels, the face by name), measured through FreeType in the font
// files Windows uses for that face or in metric-compatible ones Debian ships
// (Wine's own): the widths GetTextExtentPoint32 and DrawText give, with
// neither kerning nor ligatures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cdcheck {

struct FontRequest {
  std::string face;  // "MS Sans Serif", "Tahoma"
  double points = 8.25;
  bool bold = false;
};

class CaptionFont {
 public:
  virtual ~CaptionFont() = default;
  // Where, in pixels from the start of its line, ANSI text (code page 1252)
  // drawn from `x` ends; a tab goes on to the next multiple of eight
  // average character widths.
  virtual int EndOf(int x, std::string_view text) const = 0;
  // The width of one line of ANSI text.
  int TextWidth(std::string_view text) const { return EndOf(0, text); }
  // The height of one line of text in pixels (the font's ascent and
  // descent).
  virtual int LineHeight() const = 0;
};

// The folders that hold the fonts: that of Debian's fonts-wine, Wine's own
// Tahoma and MS Sans Serif.
std::vector<std::string> DefaultFontFolders();

// The font of `request`, read from the first of `folders` that holds its
// file. Returns nullptr and sets *problem to a sentence that names the face
// and the file looked for when no folder holds it, when the face is not one
// this tool knows, or when this build has no font engine; reads the file
// only.
std::unique_ptr<CaptionFont> OpenCaptionFont(const FontRequest& request,
                                             const std::vector<std::string>& folders,
                                             std::string* problem);

}  // namespace cdcheck
