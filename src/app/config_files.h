// Reading the CD's configuration files for the main window, and what the
// program does with each way a reading ends.
#pragma once

#include <string>

#include "app/main_form.h"
#include "config/menu_target.h"

namespace cdmenu {

// The menu file readers' target: the main window's records and form, its
// picture loader and the run's OS code, root, OEM name and model.
MenuTarget MenuTargetOf(MainForm& main);

// Reads the master file at `path` into g_ChipsetRecords / g_ChipsetIndex and
// sets the window caption from its header. Ends the program (through
// EndProgram) on a wrong header, a file that cannot be read (after "Can not
// read PATH from the CD." and a log line) and a section head of no known
// kind (after the syntax error box).
void Autorun_ini_Read(MainForm& main, const std::string& path);

// Reads the menu file at `path` (the board models whose file depends on a
// registry value get theirs), chooses the dialog and builds the window from
// it. Ends the program (through EndProgram) when the file cannot be read, on
// a section head of no known kind, when the board's dialog is for another
// system, and after opening Explorer on the program's drive when no dialog
// fits.
void Ini_Read(MainForm& main, const std::string& path);

}  // namespace cdmenu
