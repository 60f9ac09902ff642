#include "app/menu_events.h"

#include <functional>

#include "app/button_click.h"
#include "app/element_clicks.h"
#include "app/pointer_feedback.h"
#include "common/run_error.h"

namespace cdmenu {
namespace {

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const RunError&) {
    // e.g. a hive in the menu file that is not a number: the click does nothing more
  }
}

}  // namespace

void ConnectMenuEvents(MainForm& main) {
  platform::Form& form = main.form;
  form.on_click = [&main](platform::Control& control) {
    const std::string& name = control.name();
    const int16_t index = static_cast<int16_t>(control.index());
    Guarded([&] {
      if (name == "cmdButton") {
        cmdButton_Click(main, index);
      } else if (name == "chkLabel") {
        chkLabel_Click(main, index);
      } else if (name == "lblCheckbox") {
        lblCheckbox_Click(main);
      } else if (name == "picLogo") {
        picLogo_Click(main, index);
      }
    });
  };
  form.on_mouse_move = [&main](platform::Control* control) {
    Guarded([&] {
      if (!control) {
        Form_MouseMove(main);
      } else if (control->name() == "cmdButton") {
        cmdButton_MouseMove(main, static_cast<int16_t>(control->index()));
      }
    });
  };
  form.on_timer = [&main](platform::Control& timer) {
    if (timer.name() == "timCheckClick") timCheckClick_Timer(main);
  };
}

}  // namespace cdmenu
