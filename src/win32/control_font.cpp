#include "win32/control_font.h"

#include <cmath>

#include "win32/units.h"

namespace cdmenu::win32 {

HFONT CreateControlFont(const forms::Font& font) {
  int height = -static_cast<int>(std::lround(font.size * ScreenDpi() / 72.0));
  return CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
}

}  // namespace cdmenu::win32
