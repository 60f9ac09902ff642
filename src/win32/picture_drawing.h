// Pictures onto device contexts through GDI+, keeping their transparency.
#pragma once

#include <windows.h>

#include "forms/window_model.h"

namespace cdmenu::win32 {

enum class PictureLook {
  kNormal,
  kGreyed,  // a disabled control's: grey and faded
};

// Draws `picture` with its top left corner at the top left of `target`, at
// its own size or, with `stretch`, stretched to the size of `target`; nothing
// outside `clip` is touched. Pictures of another platform draw nothing.
void DrawPicture(HDC dc, const platform::Picture& picture, const RECT& target, bool stretch,
                 PictureLook look, const RECT& clip);

// A new icon made from the picture (the caller destroys it); nullptr when the
// picture cannot be made into one.
HICON CreatePictureIcon(const platform::Picture& picture);

}  // namespace cdmenu::win32
