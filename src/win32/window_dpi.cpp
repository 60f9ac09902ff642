/*
 * Finds a window's DPI and frame by asking the newest system function present and falling back to
 * older ones. Each lookup runs once, on first use, and its result, null included, stays in a
 * static. WindowDpi goes from the window to its monitor to the screen, while SystemDpiScope
 * switches the calling thread's DPI context and later puts it back.
 */
#include "win32/window_dpi.h"

#include "win32/units.h"

namespace cdmenu::win32 {
namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
// shcore.dll's GetDpiForMonitor (Windows 8.1), asked for the effective DPI (0).
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
// SetThreadDpiAwarenessContext (Windows 10 1607) with its contexts as handles.
using SetThreadDpiAwarenessContextCall = void*(WINAPI*)(void*);
void* const kSystemAwareContext = reinterpret_cast<void*>(static_cast<INT_PTR>(-2));

template <typename Call>
Call Lookup(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

HMODULE User32() {
  static const HMODULE module = GetModuleHandleA("user32.dll");
  return module;
}

GetDpiForMonitorCall GetDpiForMonitorFunction() {
  // Loaded once, only where GetDpiForWindow is missing (Windows 8.1), and
  // kept for the life of the process.
  static const GetDpiForMonitorCall call =
      Lookup<GetDpiForMonitorCall>(LoadLibraryA("shcore.dll"), "GetDpiForMonitor");
  return call;
}

SetThreadDpiAwarenessContextCall SetThreadContextFunction() {
  static const auto call =
      Lookup<SetThreadDpiAwarenessContextCall>(User32(), "SetThreadDpiAwarenessContext");
  return call;
}

}  // namespace

int WindowDpi(HWND window) {
  static const auto for_window = Lookup<GetDpiForWindowCall>(User32(), "GetDpiForWindow");
  if (window && for_window) {
    UINT dpi = for_window(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  // A zero from GetDpiForWindow, as for an invalid handle, skips the monitor and goes straight to
  // ScreenDpi.
  if (window && !for_window) {
    if (GetDpiForMonitorCall for_monitor = GetDpiForMonitorFunction()) {
      UINT x = 0;
      UINT y = 0;
      HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
      if (monitor && SUCCEEDED(for_monitor(monitor, 0, &x, &y)) && x > 0) {
        return static_cast<int>(x);
      }
    }
  }
  return ScreenDpi();
}

RECT WindowFrameAt(DWORD style, DWORD ex_style, int dpi) {
  static const auto for_dpi =
      Lookup<AdjustWindowRectExForDpiCall>(User32(), "AdjustWindowRectExForDpi");
  // Growing an empty rectangle puts left and top at or below zero: {-8, -31, 8, 8} would mean 31
  // pixels above the client area and 16 added to its width.
  RECT frame = {0, 0, 0, 0};
  if (!for_dpi || !for_dpi(&frame, style, FALSE, ex_style, static_cast<UINT>(dpi))) {
    frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  }
  return frame;
}

SystemDpiScope::SystemDpiScope() {
  if (auto set = SetThreadContextFunction()) previous_ = set(kSystemAwareContext);
}

SystemDpiScope::~SystemDpiScope() {
  // Must run on the thread that built the scope, with nested scopes ending in reverse order;
  // previous_ is null when the switch was unavailable or failed.
  if (previous_) SetThreadContextFunction()(previous_);
}

}  // namespace cdmenu::win32
