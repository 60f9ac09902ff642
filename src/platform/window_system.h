// Making windows real: the platform attaches its views to a form.
#pragma once

#include "platform/window_model.h"

namespace cdmenu::platform {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // The screen's twips per pixel, for new forms.
  virtual double TwipsPerPixel() = 0;
  // Gives `form` and its controls their windows; `owner` (may be null) is the
  // window a modal form is shown over.
  virtual void Attach(Form& form, Form* owner) = 0;
};

}  // namespace cdmenu::platform
