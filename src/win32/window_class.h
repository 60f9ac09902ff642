// The window classes of the program's own windows.
#pragma once

#include <windows.h>

namespace cdmenu::win32 {

// Registers the class `name` of this program's windows (arrow cursor, the
// program's icon, `background` as the class brush, nullptr when the window
// paints its own) unless it is registered already; false when it could not
// be registered.
bool RegisterProgramWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                                HBRUSH background);

}  // namespace cdmenu::win32
