// The tooltips of a form: one tooltip window, one tool per control window
// that has a tooltip text. The control windows hand their mouse messages on
// through Relay (the tooltip does not subclass them: that would cost a
// property lookup for every message of every control). The tooltip window
// is made when the pointer first moves over a control that has a tip, not
// with the form: a menu used from the keyboard never needs it.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "win32/handles.h"

namespace cdmenu::win32 {

class ToolTips {
 public:
  explicit ToolTips(HWND form_window) : form_window_(form_window) {}

  // Gives `control` the tip `text`; an empty text takes its tip away.
  void Set(HWND control, const std::string& text);
  void Remove(HWND control);
  // Long tips wrap at a width that grows with the window's DPI.
  void SetDpi(int dpi);
  // A mouse message that `control` received.
  void Relay(HWND control, UINT message, WPARAM wparam, LPARAM lparam);

  // The tooltip window; nullptr until a tip was first needed.
  HWND window() const { return window_.get(); }

 private:
  // Makes the tooltip window with a tool for every tip; false when it
  // cannot be made.
  bool Make();
  // Sends the tooltip window `message` (add a tool, update its text) with
  // the tool of `control` showing `text`.
  void SendTool(UINT message, HWND control, const std::string& text);

  HWND form_window_;
  UniqueWindow window_;
  bool make_failed_ = false;
  int dpi_ = 0;
  std::map<HWND, std::string> tips_;
};

}  // namespace cdmenu::win32
