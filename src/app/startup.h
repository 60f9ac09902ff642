// The start-up, in its order: the log, the single copy, the OS, the master
// file, the board model, the chipset, the menu file and the window built
// from it.
#pragma once

#include <optional>
#include <string>

#include "app/menu.h"
#include "app/menu_services.h"
#include "app/startup_ending.h"
#include "app/startup_view.h"

namespace cdmenu {

// What a line of switches gives the start-up in place of the plain command
// line. Left as it is, the start-up reads the command line as it always did:
// without a master file a non-empty line is the board model.
struct StartupInputs {
  bool switches = false;  // the command line is switches: it is no board model
  // /model: the board model on every CD (no registry value, no probe).
  std::optional<std::string> model;
  // /log: the log is written to this file, started afresh, whatever the
  // registry's flags say.
  std::string log_file;
};

// Runs the start-up steps (fomMain's load handler): fills `menu` with the
// records and the facts of the run and prepares `view`. An error of the run
// time is logged; a missing file (53) lets the start-up go on with the next
// statement, anything else shows "Error!!" and ends it with kError. Returns
// kMenu when the window is to be shown; every other ending means the
// program is to end (see EndsThroughEndProgram). Ends nothing itself.
StartupEnding FormLoad(Menu& menu, MenuServices& services, StartupView& view,
                       const StartupInputs& inputs = StartupInputs());

}  // namespace cdmenu
