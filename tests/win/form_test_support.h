// Shared steps of the Win32 tests of forms: a form with real windows at 96
// dots per inch, pictures made in memory, a message loop like the program's,
// the pointer and the keyboard as a user would move and press them, and the
// screen's pixels.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/window_model.h"
#include "win32/gdiplus_api.h"
#include "win32/pictures.h"
#include "win32/window_views.h"

namespace formtest {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using cdmenu::forms::Form;

// 15 twips make a pixel at 96 dots per inch, the test screen's resolution.
constexpr double kTwipsPerPixel = 15.0;

// A shown form with real windows, 8520 x 6135 twips like the menu's design.
class ShownForm {
 public:
  ShownForm() : form_("fomTest", kTwipsPerPixel) {
    cdmenu::win32::AttachWin32Views(form_, GetModuleHandleA(nullptr));
    form_.SetCaption("Form under test");
    form_.SetPosition(30 * kTwipsPerPixel, 30 * kTwipsPerPixel);
    form_.SetWidth(8520);
    form_.SetHeight(6135);
  }
  Form& form() { return form_; }
  // The form's window, following the model (see RealizeForm).
  HWND window() const {
    cdmenu::win32::RealizeForm(form_);
    return cdmenu::win32::FormWindow(form_);
  }

  Control& Add(ControlKind kind, const std::string& name, cdmenu::forms::Geometry twips,
               int index = -1) {
    Control& control = form_.AddControl(kind, name, index);
    control.SetGeometryTwips(twips);
    return control;
  }

  void Show() {
    ShowWindow(window(), SW_SHOWNORMAL);
    SetForegroundWindow(window());
    UpdateWindow(window());
  }

 private:
  Form form_;
};

// The child window of `control`: the one whose id is the view's, found by
// matching window text when given, else by position among the children.
inline std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

inline HWND ChildWithText(HWND parent, const std::string& text) {
  for (HWND child : Children(parent)) {
    char buffer[256] = "";
    GetWindowTextA(child, buffer, sizeof buffer);
    if (text == buffer) return child;
  }
  return nullptr;
}

inline std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

inline std::string TextOf(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The child's rectangle in its parent's client area.
inline RECT RectInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Runs the thread's messages like the program's loop (Tab, Enter and the
// other dialog keys through IsDialogMessage) until `done` holds or
// `timeout_ms` has passed; returns whether it holds.
inline bool PumpUntil(HWND dialog, const std::function<bool()>& done, DWORD timeout_ms = 10000) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog && IsDialogMessageA(dialog, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (done && done()) return true;
    if (GetTickCount() - start > timeout_ms) return done ? done() : true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

inline void Pump(HWND dialog, DWORD ms) { PumpUntil(dialog, nullptr, ms); }

// A picture of one colour, made in memory.
inline std::shared_ptr<cdmenu::platform::Picture> SolidPicture(int width, int height,
                                                               COLORREF colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = GetBValue(colour);
    pixels[i + 1] = GetGValue(colour);
    pixels[i + 2] = GetRValue(colour);
    pixels[i + 3] = 255;
  }
  return std::make_shared<cdmenu::win32::Win32Picture>(width, height, std::move(pixels));
}

// A window's size in pixels.
inline SIZE WindowSize(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The size of one line of text in the window's own font.
inline SIZE TextExtent(HWND window, const std::string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  SIZE size = {0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  size.cy = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

// The colour the screen shows at a point of the window's client area.
inline COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  HDC screen = GetDC(nullptr);
  COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

inline bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Waits (painting) until the point shows a colour near `expected`; returns
// the colour it shows in the end.
inline COLORREF WaitForPixel(HWND window, int x, int y, COLORREF expected) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  COLORREF seen = CLR_INVALID;
  PumpUntil(window, [&] {
    seen = ScreenPixel(window, x, y);
    return Near(seen, expected);
  });
  return seen;
}

// Moves the pointer to a point of the window's client area as a mouse would.
inline void MovePointer(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
}

// Presses and releases a key as a keyboard would, with Shift held when asked.
inline void PressKey(WORD key, bool shift = false) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (shift) add(VK_SHIFT, false);
  add(key, false);
  add(key, true);
  if (shift) add(VK_SHIFT, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace formtest
