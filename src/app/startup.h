// The load handler of fomMain: the whole start-up, in its order.
#pragma once

#include "app/main_form.h"

namespace cdmenu {

// Runs the start-up steps. An error of the run time is logged; a missing
// file (53) lets the start-up go on with the next statement, anything else
// shows "Error!!" and ends the program. Returns when the window is to be
// shown; every other way out ends the program.
void FormLoad(MainForm& main);

}  // namespace cdmenu
