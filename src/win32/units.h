// Twips and pixels: the screen's resolution and the conversion between them.
#pragma once

#include <cmath>

namespace cdmenu::win32 {

// Dots per inch of the screen (96 when the system does not say).
int ScreenDpi();

inline int TwipsToPixels(double twips, double twips_per_pixel) {
  return static_cast<int>(std::lround(twips / twips_per_pixel));
}

}  // namespace cdmenu::win32
