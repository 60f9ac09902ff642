// The real window of one control of a form, kept in step with every property
// the logic changes once the form has given its controls their windows.
// Command buttons are owner-drawn buttons, checkboxes buttons, labels and
// picture boxes owner-drawn statics, text boxes edits. Images have no
// window: they are part of the form's background. A timer is a window timer
// of the form.
#pragma once

#include <windows.h>

#include <string>

#include "forms/window_model.h"
#include "win32/handles.h"

namespace cdmenu::win32 {

class Win32FormView;

class Win32ControlView : public forms::ControlView {
 public:
  Win32ControlView(Win32FormView& form_view, forms::Control& control, int id);
  ~Win32ControlView() override;
  Win32ControlView(const Win32ControlView&) = delete;
  Win32ControlView& operator=(const Win32ControlView&) = delete;

  void Update(forms::Property what) override;
  // Makes the control's window, with everything the model holds, unless it
  // has one, is hidden (it gets its window when first shown) or its kind
  // has none (see Win32FormView::Realize).
  void MakeWindow();

  forms::Control& control() const { return control_; }
  HWND window() const { return window_.get(); }
  int id() const { return id_; }

  // A notification (BN_CLICKED, STN_CLICKED, ...) from the window.
  void OnCommand(WORD code);
  // WM_DRAWITEM of an owner-drawn window.
  void Draw(const DRAWITEMSTRUCT& item);
  // Whether Tab stops here now: an enabled, visible button, checkbox or text box.
  bool TakesFocus() const;
  // Whether clicks come from the keyboard's Enter key: buttons and checkboxes.
  bool ClickedByEnter() const;
  // Whether the form's background shows through the window.
  bool Transparent() const;
  // The form's window moved to a screen of another DPI: place, size and
  // font follow.
  void Rescale();

 private:
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Original(UINT message, WPARAM wparam, LPARAM lparam) const;

  // What the window shows as its text: the caption, or a picture's tooltip.
  std::string WindowText() const;
  // The control's place in the form's client area, in pixels.
  RECT PlaceOnForm() const;
  // Sets the border bits the control's border and appearance ask for;
  // false for a kind that has none.
  bool WithBorder(LONG_PTR* style, LONG_PTR* ex_style) const;
  // The window styles of the control's kind, border and appearance.
  void Styles(LONG_PTR* style, LONG_PTR* ex_style) const;
  // Makes the font for the control's font at the form's DPI unless it has
  // it; true when it made one (the one it had goes to *old when given).
  bool PrepareFont(UniqueFont* old);
  void ApplyText();
  void ApplyGeometry();
  void ApplyFont();
  void ApplyBorder();
  void ApplyEnabled();
  void ApplyVisible();
  void ApplyTimer();
  void FitLabel();
  void Redraw();

  Win32FormView& form_view_;
  forms::Control& control_;
  int id_;
  UniqueWindow window_;
  // The window class's own procedure. The view takes the window's messages
  // by replacing its procedure (not through the common controls'
  // subclassing, which costs a property lookup per message and window).
  WNDPROC original_proc_ = nullptr;
  UniqueFont font_;
  // What the window was last given, so that a property set again to the
  // same value costs no call to the system.
  std::string applied_text_;
  RECT applied_place_ = {0, 0, 0, 0};
  forms::Font applied_font_;
  int applied_font_dpi_ = 0;
  bool font_applied_ = false;
  std::string applied_tip_;
  bool timer_running_ = false;
  bool fitting_ = false;
};

}  // namespace cdmenu::win32
