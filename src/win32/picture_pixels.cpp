/*
 * Turns bitmaps and icons held by the system into plain 32-bit pixel bytes by drawing them on a
 * canvas whose memory can be read directly. Both conversions pass their drawing step to one shared
 * helper, which fills the canvas, draws and copies the bytes out. Alpha is then set by the caller:
 * fixed for bitmaps, worked out from two drawings for icons. An empty vector means failure
 * throughout.
 */
#include "win32/picture_pixels.h"

#include <algorithm>

#include "win32/handles.h"

namespace cdmenu::win32 {
namespace {

// What `draw` paints on a 32-bit canvas of width x height first filled with
// `fill`; empty on failure.
template <typename Draw>
std::vector<uint8_t> DrawnPixels(int width, int height, COLORREF fill, Draw draw) {
  std::vector<uint8_t> pixels;
  if (width <= 0 || height <= 0) return pixels;
  uint8_t* bits = nullptr;
  UniqueBitmap canvas = NewPixelBitmap(width, height, &bits);
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!canvas || !dc) return pixels;
  {
    SelectedObject selected(dc.get(), canvas.get());
    RECT all = {0, 0, width, height};
    UniqueBrush brush(CreateSolidBrush(fill));
    FillRect(dc.get(), &all, brush.get());
    if (!draw(dc.get())) return pixels;
    // GDI may batch drawing calls, so they must be finished before the memory is read directly.
    GdiFlush();
    const uint8_t* start = bits;
    pixels.assign(start, start + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  }
  return pixels;
}

}  // namespace

UniqueBitmap NewPixelBitmap(int width, int height, uint8_t** bits) {
  BITMAPINFO info{};
  // The negative height asks for rows top first; a positive one would turn the picture upside
  // down.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* made = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &made, nullptr, 0));
  if (!bitmap || !made) return UniqueBitmap();
  *bits = static_cast<uint8_t*>(made);
  return bitmap;
}

std::vector<uint8_t> OpaquePixelsOf(HBITMAP bitmap, int width, int height) {
  std::vector<uint8_t> pixels = DrawnPixels(width, height, RGB(0, 0, 0), [&](HDC dc) {
    UniqueMemoryDc source(CreateCompatibleDC(dc));
    if (!source) return false;
    SelectedObject selected(source.get(), bitmap);
    return BitBlt(dc, 0, 0, width, height, source.get(), 0, 0, SRCCOPY) != FALSE;
  });
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

std::vector<uint8_t> PixelsOfIcon(HICON icon, int width, int height) {
  auto draw = [&](HDC dc) {
    return DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL) != FALSE;
  };
  // Drawn over black a pixel shows its colour times its alpha; over white
  // that plus what shows through, 255 - alpha.
  std::vector<uint8_t> on_black = DrawnPixels(width, height, RGB(0, 0, 0), draw);
  std::vector<uint8_t> on_white = DrawnPixels(width, height, RGB(255, 255, 255), draw);
  if (on_black.empty() || on_white.size() != on_black.size()) return {};
  // A half-clear red pixel gives red 128, green 0 over black and red 255, green 127 over white:
  // through is 127, alpha 128.
  for (size_t i = 0; i < on_black.size(); i += 4) {
    int through = 0;
    for (size_t c = 0; c < 3; ++c) {
      through = std::max(through, on_white[i + c] - on_black[i + c]);
    }
    const uint8_t alpha = static_cast<uint8_t>(255 - through);
    // Premultiplied colour may not exceed its alpha.
    for (size_t c = 0; c < 3; ++c) on_black[i + c] = std::min(on_black[i + c], alpha);
    on_black[i + 3] = alpha;
  }
  return on_black;
}

}  // namespace cdmenu::win32
