#include "win32/picture_drawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/pixel_scaling.h"
#include "win32/picture_pixels.h"
#include "win32/pictures.h"
#include "win32/units.h"

namespace cdmenu::win32 {
namespace {

// Larger drawings are not made: a picture stretched over more pixels than
// any screen holds is a mistake of the menu file.
constexpr long long kMaxDrawnPixels = 1LL << 25;

// A 32-bit bitmap of width x height holding `pixels`.
UniqueBitmap BitmapOfPixels(const uint8_t* pixels, int width, int height) {
  uint8_t* bits = nullptr;
  UniqueBitmap bitmap = NewPixelBitmap(width, height, &bits);
  if (bitmap)
    std::memcpy(bits, pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return bitmap;
}

// The picture's bitmap at width x height in `look`: made from its pixels
// (scaled, greyed) at the first paint of that size and kept for the next.
HBITMAP RenderingOf(const Win32Picture& picture, int width, int height, PictureLook look) {
  bool greyed = look == PictureLook::kGreyed;
  Win32Picture::Rendering& rendering = picture.rendering(greyed);
  if (rendering.bitmap && rendering.width == width && rendering.height == height) {
    return rendering.bitmap.get();
  }
  // Scaled (or copied) straight into the bitmap, and greyed there.
  uint8_t* bits = nullptr;
  rendering.bitmap = NewPixelBitmap(width, height, &bits);
  if (!rendering.bitmap) return nullptr;
  ScalePixels(picture.pixels().data(), picture.width_pixels(), picture.height_pixels(), bits, width,
              height);
  if (greyed) GreyPixels(bits, width, height);
  rendering.width = width;
  rendering.height = height;
  return rendering.bitmap.get();
}

// The colour bitmap of an icon: straight (not premultiplied) alpha, and
// black wherever the mask lets the background through.
std::vector<uint8_t> IconColours(const Win32Picture& picture) {
  std::vector<uint8_t> colours = picture.pixels();
  for (size_t i = 0; i + 3 < colours.size(); i += 4) {
    const unsigned alpha = colours[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      colours[i + c] =
          alpha == 0
              ? 0
              : static_cast<uint8_t>(std::min(255u, (colours[i + c] * 255u + alpha / 2) / alpha));
    }
  }
  return colours;
}

// The icon's mask, one bit a pixel, rows padded to 16 bits: set where the
// picture is fully clear.
std::vector<uint8_t> IconMask(const Win32Picture& picture) {
  const int width = picture.width_pixels(), height = picture.height_pixels();
  const size_t row = static_cast<size_t>((width + 15) / 16 * 2);
  std::vector<uint8_t> mask(row * static_cast<size_t>(height), 0);
  const std::vector<uint8_t>& pixels = picture.pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0) {
        mask[row * y + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return mask;
}

}  // namespace

SIZE PictureSizeAt(const platform::Picture& picture, int dpi) {
  return {ScaleToDpi(picture.width_pixels(), dpi), ScaleToDpi(picture.height_pixels(), dpi)};
}

void DrawPicture(HDC dc, const platform::Picture& picture, const RECT& target, PictureLook look,
                 const RECT& clip) {
  const auto* own = dynamic_cast<const Win32Picture*>(&picture);
  if (!own || clip.right <= clip.left || clip.bottom <= clip.top) return;
  int width = target.right - target.left;
  int height = target.bottom - target.top;
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxDrawnPixels) {
    return;
  }
  HBITMAP bitmap = RenderingOf(*own, width, height, look);
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!bitmap || !source) return;
  SelectedObject selected(source.get(), bitmap);
  int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, target.left, target.top, width, height, source.get(), 0, 0, width, height,
                blend);
  RestoreDC(dc, saved);
}

HICON CreatePictureIcon(const platform::Picture& picture) {
  const auto* own = dynamic_cast<const Win32Picture*>(&picture);
  if (!own) return nullptr;
  const int width = own->width_pixels(), height = own->height_pixels();
  std::vector<uint8_t> colours = IconColours(*own);
  std::vector<uint8_t> mask_bits = IconMask(*own);
  UniqueBitmap colour = BitmapOfPixels(colours.data(), width, height);
  UniqueBitmap mask(CreateBitmap(width, height, 1, 1, mask_bits.data()));
  if (!colour || !mask) return nullptr;
  ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
  return CreateIconIndirect(&parts);
}

}  // namespace cdmenu::win32
