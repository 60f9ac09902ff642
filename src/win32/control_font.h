// GDI fonts for the window model's fonts.
#pragma once

#include <windows.h>

#include "forms/window_model.h"

namespace cdmenu::win32 {

// A new font of the given face, size in points (at `dpi` dots per inch),
// weight and style; the caller deletes it.
HFONT CreateControlFont(const forms::Font& font, int dpi);

}  // namespace cdmenu::win32
