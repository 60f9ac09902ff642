#include "win32/picture_drawing.h"

#include "win32/gdiplus_api.h"
#include "win32/pictures.h"

namespace cdmenu::win32 {
namespace {

// Grey by luminance, pulled halfway towards white, at two thirds opacity.
const Gdiplus::ColorMatrix kGreyed = {{
    {0.15f, 0.15f, 0.15f, 0, 0},
    {0.29f, 0.29f, 0.29f, 0, 0},
    {0.06f, 0.06f, 0.06f, 0, 0},
    {0, 0, 0, 0.67f, 0},
    {0.5f, 0.5f, 0.5f, 0, 1},
}};

}  // namespace

void DrawPicture(HDC dc, const platform::Picture& picture, const RECT& target, bool stretch,
                 PictureLook look, const RECT& clip) {
  const auto* own = dynamic_cast<const Win32Picture*>(&picture);
  if (!own || clip.right <= clip.left || clip.bottom <= clip.top) return;
  Gdiplus::Bitmap& bitmap = own->bitmap();
  int width = stretch ? target.right - target.left : own->width_pixels();
  int height = stretch ? target.bottom - target.top : own->height_pixels();
  if (width <= 0 || height <= 0) return;

  Gdiplus::Graphics graphics(dc);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  graphics.SetClip(
      Gdiplus::Rect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
  bool same_size = width == own->width_pixels() && height == own->height_pixels();
  graphics.SetInterpolationMode(same_size ? Gdiplus::InterpolationModeNearestNeighbor
                                          : Gdiplus::InterpolationModeHighQualityBicubic);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);

  Gdiplus::ImageAttributes attributes;
  // Edge pixels repeat rather than fade into nothing when stretched.
  attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  if (look == PictureLook::kGreyed) attributes.SetColorMatrix(&kGreyed);
  graphics.DrawImage(&bitmap, Gdiplus::Rect(target.left, target.top, width, height), 0, 0,
                     own->width_pixels(), own->height_pixels(), Gdiplus::UnitPixel, &attributes);
}

HICON CreatePictureIcon(const platform::Picture& picture) {
  const auto* own = dynamic_cast<const Win32Picture*>(&picture);
  if (!own) return nullptr;
  HICON icon = nullptr;
  if (own->bitmap().GetHICON(&icon) != Gdiplus::Ok) return nullptr;
  return icon;
}

}  // namespace cdmenu::win32
