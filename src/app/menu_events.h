// Routes the main window's events to their handlers.
#pragma once

#include "app/main_form.h"

namespace cdmenu {

// Connects clicks, pointer moves and the timer of the main window. A handler
// that fails on a bad value leaves the window as it is.
void ConnectMenuEvents(MainForm& main);

}  // namespace cdmenu
