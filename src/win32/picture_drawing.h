// Pictures onto device contexts, keeping their transparency: scaled and
// greyed by the program from their pixels, then blended by the system.
#pragma once

#include <windows.h>

#include "forms/window_model.h"

namespace cdmenu::win32 {

enum class PictureLook {
  kNormal,
  kGreyed,  // a disabled control's: grey and faded
};

// The size `picture` is drawn at on a screen of `dpi`: its own size in
// pixels at 96 DPI, grown or shrunk in proportion elsewhere.
SIZE PictureSizeAt(const platform::Picture& picture, int dpi);

// Draws `picture` into `target`, scaled to its size with a high-quality
// filter when the sizes differ; nothing outside `clip` is touched. Pictures
// of another platform, and targets larger than any screen, draw nothing.
void DrawPicture(HDC dc, const platform::Picture& picture, const RECT& target, PictureLook look,
                 const RECT& clip);

// A new icon made from the picture (the caller destroys it); nullptr when the
// picture cannot be made into one.
HICON CreatePictureIcon(const platform::Picture& picture);

}  // namespace cdmenu::win32
