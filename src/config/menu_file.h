// The menu configuration file: its sections, the choice of the dialog and
// the window built from it.
#pragma once

#include <string>

#include "app/main_form.h"

namespace cdmenu {

// Reads the menu file at `path` section by section, chooses the first dialog
// that fits the system and the board and builds the window from it. Ends the
// program (through EndProgram) when the file cannot be read, on a section
// head of no known kind, when the board's dialog is for another system, and
// after opening Explorer on the program's drive when no dialog fits.
void Ini_Read(MainForm& main, const std::string& path);

}  // namespace cdmenu
