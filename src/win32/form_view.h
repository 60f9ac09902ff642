// The real window of a form: a top-level window of the class "cdmenuForm"
// whose client area shows the form's background (colour and images) and
// holds the control windows. It routes the controls' notifications, drawing
// and pointer moves to the model, moves the keyboard focus with Tab in the
// order the controls were made, and lets Enter click the focused button.
// The window is drawn at the DPI of its monitor (see units.h) and follows a
// move to a monitor of another DPI.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "forms/window_model.h"
#include "win32/form_background.h"
#include "win32/handles.h"
#include "win32/tool_tips.h"

namespace cdmenu::win32 {

class Win32ControlView;

inline constexpr char kFormWindowClass[] = "cdmenuForm";

class Win32FormView : public forms::FormView {
 public:
  Win32FormView(forms::Form& form, HINSTANCE instance, HWND owner);
  ~Win32FormView() override;
  Win32FormView(const Win32FormView&) = delete;
  Win32FormView& operator=(const Win32FormView&) = delete;

  void Update(forms::Property what) override;
  std::unique_ptr<forms::ControlView> CreateControlView(forms::Control& control) override;
  void ShowModal() override;
  void Close() override;

  HWND window() const { return window_.get(); }
  HINSTANCE instance() const { return instance_; }
  forms::Form& form() const { return form_; }
  ToolTips& tool_tips() { return *tool_tips_; }
  // The DPI the window is drawn at.
  int dpi() const { return dpi_; }
  // Draws the window at `dpi` from now on: every control takes its place,
  // size and font at that DPI, and the model learns the new frame.
  void SetDpi(int dpi);

  // Until the form is first shown (or realized), its window keeps its first
  // caption, place and icon and its controls have no windows: the model
  // alone follows the logic. Realize applies what the model holds (once)
  // and makes the windows of the visible controls with everything the menu
  // set, instead of following every change on the way (a hidden control's
  // window is made when it is first shown); from then on each change is
  // applied at once. Showing the window realizes it.
  void Realize();
  bool Realized() const { return realized_; }

  // For the control views.
  void Forget(int id) { by_id_.erase(id); }
  // Whether the form's window is on screen. Until it is, the views spare
  // the system repaints and restacking: the first show paints everything.
  bool Shown() const { return IsWindowVisible(window_.get()) != FALSE; }
  // An image changed: the background is drawn anew.
  void BackgroundChanged();
  // Puts the control windows in the model's front-to-back order (at once
  // when the form is on screen, otherwise as it is shown).
  void Restack();
  // Fills `area` of a dc of the child window `child` with the background
  // that lies beneath it.
  void PaintBackgroundUnder(HWND child, HDC dc, const RECT& area);
  // The pointer moved over a control (nullptr: the background).
  void PointerOver(forms::Control* control);
  // Tab from `from` (nullptr: from the start); Shift+Tab with `backwards`.
  void MoveFocus(const Win32ControlView* from, bool backwards);
  // The focused control is being disabled or hidden.
  void FocusLeaving(const Win32ControlView& view);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  Win32ControlView* ViewOf(HWND child) const;
  void Apply(forms::Property what);
  void ApplyIcon();
  void MeasureFrame();
  void RestackNow();
  // The control views with windows, front first: labels behind the rest.
  std::vector<Win32ControlView*> StackingOrder(bool with_windows_only) const;

  forms::Form& form_;
  HINSTANCE instance_;
  HWND owner_;
  UniqueWindow window_;
  int dpi_ = 96;
  std::unique_ptr<ToolTips> tool_tips_;
  FormBackground background_;
  struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static bool Valid(HICON icon) { return icon != nullptr; }
    static void Close(HICON icon) { ::DestroyIcon(icon); }
  };
  UniqueResource<HICON, IconTraits> icon_;
  std::map<int, Win32ControlView*> by_id_;  // ids grow in the order the controls are made
  int next_id_ = 1000;
  int tab_anchor_ = 0;          // where Tab goes on from while the form itself has the focus
  HWND saved_focus_ = nullptr;  // the focused control while the window is inactive
  bool modal_ = false;
  bool restack_pending_ = false;
  bool realized_ = false;
};

}  // namespace cdmenu::win32
