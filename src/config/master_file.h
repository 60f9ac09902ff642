// The master configuration file "autorun_64.ini": its header, its chipset
// sections and their keys, read into the main window's chipset records.
#pragma once

#include <string>

#include "app/main_form.h"
#include "config/section_keys.h"

namespace cdmenu {

inline constexpr char kMasterFileName[] = "autorun_64.ini";

// Reads the whole file into g_ChipsetRecords / g_ChipsetIndex and sets the
// window caption from the header. Ends the program (through EndProgram) on a
// wrong header, an unrecognised section head (after a message box) and a file
// that cannot be read; other errors are logged and the reading goes on.
void Autorun_ini_Read(MainForm& main, const std::string& path);

// Handles one key line of the current chipset section.
void ChipsetSectionRead(MainForm& main, const std::string& line);

// The keys a chipset section takes, from the reader's own key table.
SectionKeys ChipsetSectionKeys();

}  // namespace cdmenu
