// What lies under a form's controls: the button-face colour and the form's
// image controls (the background picture). It is kept as one bitmap of the
// client area and handed out as a pattern brush, so that a transparent child
// paints exactly the part of it that it covers.
#pragma once

#include <windows.h>

#include "forms/window_model.h"
#include "win32/handles.h"

namespace cdmenu::win32 {

class FormBackground {
 public:
  explicit FormBackground(const forms::Form& form) : form_(form) {}

  // Forgets the bitmap; the next use draws it anew.
  void Invalidate();

  // The DPI the form's window is drawn at (96 at first); forgets the bitmap.
  void SetDpi(int dpi);

  // Fills `area` of `dc` with the background. The dc's logical point (0, 0)
  // lies at `origin` in the form's client area (a child's position there).
  void Fill(HWND form_window, HDC dc, const RECT& area, POINT origin);

  // Whether the bitmap is drawn and of the client area's size `client`.
  bool BuiltFor(SIZE client) const {
    return bitmap_ && client.cx == size_.cx && client.cy == size_.cy;
  }

  // The whole background as a brush aligned with the form's client area;
  // valid until the next Invalidate.
  HBRUSH Brush(HWND form_window);

 private:
  void Build(HWND form_window);

  const forms::Form& form_;
  int dpi_ = 96;
  SIZE size_ = {0, 0};
  UniqueBitmap bitmap_;
  UniqueBrush brush_;
};

// Sets the brush origin of `dc` so that a brush aligned with the form's
// client area lines up with a dc whose point (0, 0) lies at `origin` there.
void AlignBrush(HDC dc, POINT origin);

// Where `child`'s client area starts in its parent's client area.
POINT ClientOriginInParent(HWND child);

}  // namespace cdmenu::win32
