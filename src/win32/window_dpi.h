// The DPI a window is drawn at. Windows 8.1 and later give each monitor its
// own DPI and tell a window that moves to another one (WM_DPICHANGED);
// earlier systems have one DPI for the whole screen. The functions of the
// newer systems are looked up at run time, so that the program still starts
// on Windows 2000.
#pragma once

#include <windows.h>

namespace cdmenu::win32 {

// The DPI of the monitor `window` is on when the system keeps one per
// monitor, otherwise the screen's; 96 when nothing says.
int WindowDpi(HWND window);

// The border and caption that a window of `style` and `ex_style` (no menu)
// has around its client area at `dpi`, as AdjustWindowRectEx gives them for
// an empty client area. Systems without per-monitor DPI know only their own.
RECT WindowFrameAt(DWORD style, DWORD ex_style, int dpi);

// While it lives, the windows this thread creates use one DPI for every
// monitor, the system's (Windows 10 1607 and later; elsewhere it changes
// nothing). For windows laid out once in the screen's pixels: on a monitor
// of another DPI Windows scales them as a picture rather than leaving them
// too small or too large.
class SystemDpiScope {
 public:
  SystemDpiScope();
  ~SystemDpiScope();
  SystemDpiScope(const SystemDpiScope&) = delete;
  SystemDpiScope& operator=(const SystemDpiScope&) = delete;

 private:
  void* previous_ = nullptr;  // the thread's DPI_AWARENESS_CONTEXT before
};

}  // namespace cdmenu::win32
