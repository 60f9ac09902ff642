// The end of a configuration file with a section head of no known kind.
#pragma once

#include "app/main_form.h"
#include "config/config_file_reader.h"

namespace cdmenu {

// Closes the file, shows "Syntax error(s) in " + its path (critical icon,
// titled with the window's caption), logs the same and ends the program.
[[noreturn]] void EndOnSyntaxError(MainForm& main, ConfigFileReader& reader);

}  // namespace cdmenu
