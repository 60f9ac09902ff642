#include "win32/picture_drawing.h"

#include <vector>

#include "win32/gdiplus_api.h"
#include "win32/pictures.h"
#include "win32/units.h"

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

// A picture the system loaded (no GDI+): stretched with the system's halftone
// filter; a greyed look is not drawn.
void DrawSystemPicture(HDC dc, const Win32Picture& own, const RECT& target, int width, int height,
                       const RECT& clip) {
  int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  if (own.system_icon()) {
    DrawIconEx(dc, target.left, target.top, own.system_icon(), width, height, 0, nullptr,
               DI_NORMAL);
  } else if (HDC source = CreateCompatibleDC(dc)) {
    HGDIOBJ old = SelectObject(source, own.system_bitmap());
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, width, height, source, 0, 0, own.width_pixels(),
               own.height_pixels(), SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  RestoreDC(dc, saved);
}

// An icon of a system-loaded bitmap: opaque all over.
HICON IconOfBitmap(const Win32Picture& own) {
  std::vector<BYTE> zeros(static_cast<size_t>((own.width_pixels() + 15) / 16 * 2) *
                          static_cast<size_t>(own.height_pixels()));
  HBITMAP mask = CreateBitmap(own.width_pixels(), own.height_pixels(), 1, 1, zeros.data());
  if (!mask) return nullptr;
  ICONINFO parts{TRUE, 0, 0, mask, own.system_bitmap()};
  HICON icon = CreateIconIndirect(&parts);
  DeleteObject(mask);
  return icon;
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
  if (width <= 0 || height <= 0) return;
  if (!own->gdiplus_bitmap()) {
    DrawSystemPicture(dc, *own, target, width, height, clip);
    return;
  }
  Gdiplus::Bitmap& bitmap = *own->gdiplus_bitmap();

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
  if (own->system_icon()) return CopyIcon(own->system_icon());
  if (own->system_bitmap()) return IconOfBitmap(*own);
  HICON icon = nullptr;
  if (own->gdiplus_bitmap()->GetHICON(&icon) != Gdiplus::Ok) return nullptr;
  return icon;
}

}  // namespace cdmenu::win32
