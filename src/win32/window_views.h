// Real windows for the window model: the form becomes a top-level window and
// each control a child window (images are drawn as part of the form's
// background). The windows follow the model from the form's first showing:
// the controls' windows are made then, each with everything the logic set
// by then, and from then on every property change is applied at once.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/window_model.h"
#include "forms/window_system.h"

namespace cdmenu::win32 {

// Creates the (hidden) top-level window of `form` and attaches the views of
// the form and of its controls. The form's frame size is measured here.
void AttachWin32Views(forms::Form& form, HINSTANCE instance, HWND owner = nullptr);

// The form's top-level window, or nullptr when it has no Win32 view.
HWND FormWindow(const forms::Form& form);

// Makes the form's windows follow the model now, before it is shown: its
// caption, place and icon, and its controls' windows (nothing when they do
// already or the form has no Win32 view).
void RealizeForm(const forms::Form& form);

// Centres the form on the screen's work area and shows it.
void ShowCentred(forms::Form& form);

// The screen's twips per pixel (15 at 96 dots per inch), for windows laid
// out in the screen's own pixels (the INI check and progress windows).
double ScreenTwipsPerPixel();

class Win32WindowSystem : public forms::WindowSystem {
 public:
  explicit Win32WindowSystem(HINSTANCE instance) : instance_(instance) {}
  // Forms measure in design pixels (units.h): 15 twips at any DPI.
  double TwipsPerPixel() override;
  void Attach(forms::Form& form, forms::Form* owner) override;
  platform::WindowHandle Handle(const forms::Form& form) override;

 private:
  HINSTANCE instance_;
};

}  // namespace cdmenu::win32
