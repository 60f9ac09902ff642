// Windows for native tests: the headless window system, and a click that
// insists on its button.
#pragma once

#include <stdexcept>
#include <string>

#include "headless/window_system.h"

namespace cdmenu::testing {

using FakeWindowSystem = headless::WindowSystem;

// Clicks the control whose caption is `caption`, as a user would; throws
// when the form has none.
inline void ClickByCaption(forms::Form& form, const std::string& caption) {
  if (!headless::ClickByCaption(form, caption)) {
    throw std::logic_error("no control with the caption " + caption);
  }
}

}  // namespace cdmenu::testing
