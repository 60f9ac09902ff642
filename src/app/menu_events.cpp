/*
 * Picks a handler for each window event by the control's name and passes the control's index on.
 * The callbacks keep a reference to the MainForm, so it must stay in place for as long as its form
 * can raise events. Clicks, pointer moves and the detection tick go through RunStep, while the
 * click-block timer calls its handler directly.
 */
#include "app/menu_events.h"

#include "app/button_click.h"
#include "app/element_clicks.h"
#include "app/menu_detection.h"
#include "app/pointer_feedback.h"
#include "common/run_step.h"

namespace cdmenu {

void ConnectMenuEvents(MainForm& main) {
  forms::Form& form = main.form;
  form.on_click = [&main](forms::Control& control) {
    const std::string& name = control.name();
    const int16_t index = static_cast<int16_t>(control.index());
    // A failing handler (a hive in the menu file that is not a number) does nothing more.
    RunStep([&] {
      if (name == "cmdButton") {
        const ClickResult click = cmdButton_Click(main, index);
        // This runs only after the handler has returned its result, so a click that throws is not
        // passed on to detection. The flag in braces is false for a button and true for a picture.
        if (main.detection) main.detection->AfterClick({false, index}, click);
      } else if (name == "chkLabel") {
        chkLabel_Click(main, index);
      } else if (name == "lblCheckbox") {
        lblCheckbox_Click(main);
      } else if (name == "picLogo") {
        const ClickResult click = picLogo_Click(main.menu, main.services, main, index);
        if (main.detection) main.detection->AfterClick({true, index}, click);
      } else if (name == "cmdINICheck" && main.cmdINICheck_Click) {
        main.cmdINICheck_Click();
      }
    });
  };
  form.on_mouse_move = [&main](forms::Control* control) {
    RunStep([&] {
      if (!control) {
        Form_MouseMove(main);
      } else if (control->name() == "cmdButton") {
        cmdButton_MouseMove(main, static_cast<int16_t>(control->index()));
      }
    });
  };
  form.on_timer = [&main](forms::Control& timer) {
    if (timer.name() == "timCheckClick") {
      timCheckClick_Timer(main);
    } else if (timer.name() == "timDetect" && main.detection) {
      RunStep([&] { main.detection->Tick(); });
    }
  };
}

}  // namespace cdmenu
