/*
 * Paints the form's background once into a bitmap and reuses it as a pattern brush. Brush and Fill
 * both go through Build, which draws only when there is no bitmap or the client size differs. A
 * changed image is not noticed there, so Invalidate has to be called for it. The pattern repeats
 * from the dc's brush origin, which AlignBrush shifts to make a child's piece match the form
 * around it.
 */
#include "win32/form_background.h"

#include <algorithm>
#include <vector>

#include "win32/picture_drawing.h"
#include "win32/units.h"

namespace cdmenu::win32 {
namespace {

using forms::Control;
using forms::ControlKind;

// Visible images with a picture, the back one first.
std::vector<const Control*> ImagesBackToFront(const forms::Form& form) {
  std::vector<const Control*> images;
  for (const auto& control : form.controls()) {
    if (control->kind() == ControlKind::kImage && control->visible()) {
      images.push_back(control.get());
    }
  }
  // Stable, so images of equal z-order keep the form's order and the later one is painted on top.
  std::stable_sort(images.begin(), images.end(),
                   [](const Control* a, const Control* b) { return a->z_order() < b->z_order(); });
  return images;
}

// At 96 DPI a pixel is 15 twips: left 150 and width 300 give a left of 10 and a right of 30.
RECT PixelRect(const Control& control, int dpi) {
  const forms::Geometry& g = control.geometry_twips();
  int left = TwipsToDevice(g.left, dpi);
  int top = TwipsToDevice(g.top, dpi);
  return {left, top, left + TwipsToDevice(g.width, dpi), top + TwipsToDevice(g.height, dpi)};
}

// An image that does not stretch shows its picture at its own size, in the
// top left corner of its box.
void DrawImage(HDC dc, const Control& image, SIZE client, int dpi) {
  RECT box = PixelRect(image, dpi);
  RECT clip;
  RECT all = {0, 0, client.cx, client.cy};
  // Nothing to draw for an empty box or one wholly outside the client area. Otherwise the clip
  // keeps a picture larger than its box inside it.
  if (!IntersectRect(&clip, &box, &all)) return;
  if (image.picture()) {
    RECT target = box;
    if (!image.stretch()) {
      SIZE drawn = PictureSizeAt(*image.picture(), dpi);
      target = {box.left, box.top, box.left + drawn.cx, box.top + drawn.cy};
    }
    DrawPicture(dc, *image.picture(), target, PictureLook::kNormal, clip);
  }
  // Drawn after the picture so that it lies on top, and also for an image that has no picture.
  if (image.border_style() == forms::kBorderFixedSingle) {
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
  }
}

}  // namespace

void FormBackground::Invalidate() {
  brush_.reset();
  bitmap_.reset();
  size_ = {0, 0};
}

void FormBackground::SetDpi(int dpi) {
  dpi_ = dpi;
  Invalidate();
}

void FormBackground::Build(HWND form_window) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(form_window, &client);
  SIZE size = {client.right, client.bottom};
  if (bitmap_ && size.cx == size_.cx && size.cy == size_.cy) return;
  Invalidate();
  // An empty client area gets no bitmap; Brush then falls back to the plain colour.
  if (size.cx <= 0 || size.cy <= 0) return;
  UniqueMemoryDc memory;
  {
    WindowDc screen;
    // Made from the screen's dc: a new memory dc holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    bitmap_.reset(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
    memory.reset(CreateCompatibleDC(screen.get()));
  }
  if (!bitmap_ || !memory) {
    bitmap_.reset();
    return;
  }
  {
    // The inner block ends the selection before the memory dc goes and the brush is made from the
    // bitmap.
    SelectedObject selected(memory.get(), bitmap_.get());
    FillRect(memory.get(), &client, GetSysColorBrush(COLOR_BTNFACE));
    for (const Control* image : ImagesBackToFront(form_))
      DrawImage(memory.get(), *image, size, dpi_);
  }
  memory.reset();
  brush_.reset(CreatePatternBrush(bitmap_.get()));
  size_ = size;
}

HBRUSH FormBackground::Brush(HWND form_window) {
  Build(form_window);
  return brush_ ? brush_.get() : GetSysColorBrush(COLOR_BTNFACE);
}

void FormBackground::Fill(HWND form_window, HDC dc, const RECT& area, POINT origin) {
  HBRUSH brush = Brush(form_window);
  POINT old;
  // The caller's brush origin is put back after the fill.
  GetBrushOrgEx(dc, &old);
  AlignBrush(dc, origin);
  FillRect(dc, &area, brush);
  SetBrushOrgEx(dc, old.x, old.y, nullptr);
}

void AlignBrush(HDC dc, POINT origin) {
  // Brush origins are in device units: take the dc's own mapping into account.
  POINT viewport = {0, 0};
  POINT window = {0, 0};
  GetViewportOrgEx(dc, &viewport);
  GetWindowOrgEx(dc, &window);
  // With both dc origins at 0, a child at (30, 40) gets the brush origin (-30, -40), so its point
  // (0, 0) shows the bitmap's pixel (30, 40).
  SetBrushOrgEx(dc, viewport.x - window.x - origin.x, viewport.y - window.y - origin.y, nullptr);
}

POINT ClientOriginInParent(HWND child) {
  POINT origin = {0, 0};
  MapWindowPoints(child, GetParent(child), &origin, 1);
  return origin;
}

}  // namespace cdmenu::win32
