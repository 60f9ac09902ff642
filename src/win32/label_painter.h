// How a label looks inside its border: the form's background behind a
// transparent label (button face behind an opaque one) and its caption in its
// font, wrapped at its width, embossed grey while disabled.
#pragma once

#include <windows.h>

#include <functional>

#include "forms/window_model.h"

namespace cdmenu::win32 {

// Fills an area of a dc with what lies behind the label.
using BackgroundPainter = std::function<void(HDC dc, const RECT& area)>;

// Paints the label's client area (0, 0, size).
void PaintLabel(HDC dc, SIZE size, const forms::Control& label, HFONT font,
                const BackgroundPainter& background);

// The client size that fits the caption: one line per line of the caption
// when the label does not wrap, else wrapped at `width` pixels.
SIZE MeasureLabel(const forms::Control& label, HFONT font, int width);

}  // namespace cdmenu::win32
