// GDI+ is looked up when the first picture needs it, not when the program
// starts: Windows 2000 and earlier may not have gdiplus.dll, and the menu
// still starts there. gdiplus_runtime.cpp defines the GDI+ functions this
// program calls; each finds its namesake in gdiplus.dll on first use and,
// without GDI+, fails with GdiplusNotInitialized (or does nothing). The
// shipped program therefore has no load-time import of gdiplus.dll.
#pragma once

namespace cdmenu::win32 {

// True when gdiplus.dll could be loaded (tried once, on the first call; the
// library then stays loaded for the life of the process).
bool GdiplusPresent();

}  // namespace cdmenu::win32
