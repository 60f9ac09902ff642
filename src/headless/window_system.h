// Windows of a headless machine: forms get a view that holds no window and
// records how it was shown; a modal showing runs a script standing in for
// the user.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/window_system.h"

namespace cdmenu::headless {

class WindowSystem : public forms::WindowSystem {
 public:
  // Runs while a form is shown modally, e.g. clicking its "Accept" button.
  std::function<void(forms::Form&)> on_modal;
  std::vector<std::string> modal_forms;  // names of the forms shown modally
  // The border and caption every attached form gets, in twips; while both
  // are 0 a form keeps the frame it has.
  double frame_width = 0, frame_height = 0;

  double TwipsPerPixel() override { return 15.0; }
  void Attach(forms::Form& form, forms::Form* owner) override;
  platform::WindowHandle Handle(const forms::Form& form) override {
    return form.view() ? 0x1234 : 0;
  }
};

// Clicks the control whose caption is `caption`, as a user would; false
// (nothing clicked) when the form has none.
bool ClickByCaption(forms::Form& form, const std::string& caption);

}  // namespace cdmenu::headless
