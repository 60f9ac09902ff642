/*
 * Makes a GDI font from a size in points; the negative height asks for character height, not cell
 * height: 12 points at 96 dpi give -16.
 */
#include "win32/control_font.h"

#include <cmath>

namespace cdmenu::win32 {

HFONT CreateControlFont(const forms::Font& font, int dpi) {
  int height = -static_cast<int>(std::lround(font.size * dpi / 72.0));
  return CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
}

}  // namespace cdmenu::win32
