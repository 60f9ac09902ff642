// How a picture box looks inside its border: the button face with its
// picture at its own size (at the screen's DPI) in the top left corner, cut
// off at the edges.
#pragma once

#include <windows.h>

#include "forms/window_model.h"

namespace cdmenu::win32 {

// Paints the picture box's client area (0, 0, size) at `dpi`.
void PaintPictureBox(HDC dc, SIZE size, const forms::Control& box, int dpi);

}  // namespace cdmenu::win32
