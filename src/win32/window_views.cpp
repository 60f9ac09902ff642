/*
 * Ties the model's forms to Win32FormView objects. Attaching creates the view and has it apply
 * geometry, caption and picture; later calls get the view back from the form through a
 * dynamic_cast, which yields null for a form without one. ShowCentred works in twips and realizes
 * the form before showing its window. Win32WindowSystem passes the model's calls on to these
 * functions.
 */
#include "win32/window_views.h"

#include "win32/form_view.h"
#include "win32/units.h"

namespace cdmenu::win32 {
namespace {

Win32FormView* ViewOf(const forms::Form& form) { return dynamic_cast<Win32FormView*>(form.view()); }

}  // namespace

void AttachWin32Views(forms::Form& form, HINSTANCE instance, HWND owner) {
  form.AttachView(std::make_unique<Win32FormView>(form, instance, owner));
  form.view()->Update(forms::Property::kGeometry);
  form.view()->Update(forms::Property::kCaption);
  form.view()->Update(forms::Property::kPicture);
}

HWND FormWindow(const forms::Form& form) {
  Win32FormView* view = ViewOf(form);
  return view ? view->window() : nullptr;
}

void RealizeForm(const forms::Form& form) {
  if (Win32FormView* view = ViewOf(form)) view->Realize();
}

void ShowCentred(forms::Form& form) {
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  Win32FormView* view = ViewOf(form);
  int dpi = view ? view->dpi() : ScreenDpi();
  double left = DeviceToTwips((work.left + work.right) / 2.0, dpi) - form.width() / 2;
  double top = DeviceToTwips((work.top + work.bottom) / 2.0, dpi) - form.height() / 2;
  // A form taller than the work area would get a negative top; 0 keeps its caption on the screen.
  form.SetPosition(left > 0 ? left : 0, top > 0 ? top : 0);
  RealizeForm(form);
  HWND window = FormWindow(form);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
}

double ScreenTwipsPerPixel() { return 1440.0 / ScreenDpi(); }

double Win32WindowSystem::TwipsPerPixel() { return kTwipsPerDesignPixel; }

platform::WindowHandle Win32WindowSystem::Handle(const forms::Form& form) {
  return reinterpret_cast<platform::WindowHandle>(FormWindow(form));
}

void Win32WindowSystem::Attach(forms::Form& form, forms::Form* owner) {
  AttachWin32Views(form, instance_, owner ? FormWindow(*owner) : nullptr);
}

}  // namespace cdmenu::win32
