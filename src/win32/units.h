// Twips and pixels: the screen's resolution and the conversion between them.
//
// Forms are laid out in twips and measure pictures in design pixels, the
// pixels of a 96 DPI screen (15 twips each). Their windows are drawn at the
// DPI of the monitor they are on: every place, size, font and picture grows
// by the same factor, so that a window looks at 144 DPI as it does at 96, only
// one and a half times as large.
#pragma once

#include <cmath>

namespace cdmenu::win32 {

inline constexpr int kDesignDpi = 96;
inline constexpr double kTwipsPerDesignPixel = 1440.0 / kDesignDpi;

// Dots per inch of the screen (96 when the system does not say).
int ScreenDpi();

inline int TwipsToPixels(double twips, double twips_per_pixel) {
  return static_cast<int>(std::lround(twips / twips_per_pixel));
}

// Device pixels of a length in twips at `dpi`.
inline int TwipsToDevice(double twips, int dpi) { return TwipsToPixels(twips, 1440.0 / dpi); }

// Twips of a length in device pixels at `dpi`.
inline double DeviceToTwips(double pixels, int dpi) { return pixels * (1440.0 / dpi); }

// Device pixels at `dpi` of a length in design pixels (a picture's size, a
// margin): unchanged at 96 DPI.
inline int ScaleToDpi(int pixels, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(pixels) * dpi / kDesignDpi));
}

}  // namespace cdmenu::win32
