/*
 * Takes the horizontal DPI; without a device context it counts as 0, hence 96.
 */
#include "win32/units.h"

#include <windows.h>

#include "win32/handles.h"

namespace cdmenu::win32 {

int ScreenDpi() {
  WindowDc screen;
  int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace cdmenu::win32
