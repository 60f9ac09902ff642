// Making windows real: the platform attaches its views to a form.
#pragma once

#include "forms/window_model.h"
#include "platform/shell.h"

namespace cdmenu::forms {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // The screen's twips per pixel, for new forms.
  virtual double TwipsPerPixel() = 0;
  // Gives `form` and its controls their windows; `owner` (may be null) is the
  // window a modal form is shown over.
  virtual void Attach(Form& form, Form* owner) = 0;
  // The system's handle of the form's window; 0 when it has none.
  virtual platform::WindowHandle Handle(const Form& form) = 0;
};

}  // namespace cdmenu::forms
