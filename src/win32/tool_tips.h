// The tooltips of a form: one tooltip window, one tool per control window
// that has a tooltip text. The control windows hand their mouse messages on
// through Relay (the tooltip does not subclass them: that would cost a
// property lookup for every message of every control).
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "win32/handles.h"

namespace cdmenu::win32 {

class ToolTips {
 public:
  explicit ToolTips(HWND form_window);

  // Gives `control` the tip `text`; an empty text takes its tip away.
  void Set(HWND control, const std::string& text);
  void Remove(HWND control);
  // Long tips wrap at a width that grows with the window's DPI.
  void SetDpi(int dpi);
  // A mouse message that `control` received.
  void Relay(HWND control, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window() const { return window_.get(); }

 private:
  HWND form_window_;
  UniqueWindow window_;
  std::set<HWND> tools_;
};

}  // namespace cdmenu::win32
