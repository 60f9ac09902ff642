#include "app/main_form.h"

#include "app/menu_events.h"

namespace cdmenu {

MainForm::MainForm(forms::Platform& p, double twips_per_pixel)
    : platform(p), registry(p.registry), log(p.files, p.system), form("fomMain", twips_per_pixel) {
  CreateMainFormDesign(form);
  // Closing the main window ends the program at once, without EndProgram:
  // the system releases the event and the log file.
  form.on_close = [this] { platform.system.Terminate(0); };
  ConnectMenuEvents(*this);
}

}  // namespace cdmenu
