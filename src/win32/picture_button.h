// How a command button looks: a raised button face (pushed in while
// pressed), its picture centred above its caption, both greyed while the
// button is disabled, and a dotted focus rectangle while it has the keyboard
// focus.
#pragma once

#include <windows.h>

#include "forms/window_model.h"

namespace cdmenu::win32 {

// Paints the owner-drawn button described by `item` at `dpi`.
void PaintPictureButton(const DRAWITEMSTRUCT& item, const forms::Control& button, HFONT font,
                        int dpi);

}  // namespace cdmenu::win32
