// Clicks on checkboxes, on the checkbox label and on pictures.
#pragma once

#include <cstdint>

#include "app/main_form.h"

namespace cdmenu {

// Checkbox `index` changed its value (a click, the label, or the window's
// construction): stores the state, switches the start at logon, and shows the
// checked / unchecked message while the window is on screen.
void chkLabel_Click(MainForm& main, int16_t index);

// Toggles the last checkbox (g_CheckboxIndex), which raises its click.
void lblCheckbox_Click(MainForm& main);

// Picture `index` clicked: runs its program or opens its document.
void picLogo_Click(MainForm& main, int16_t index);

// The scheduled task's command lines for a program path (quoted, so that a
// path with blanks still names one program).
std::string TaskCreateCommand(const std::string& program);
std::string TaskDeleteCommand();

}  // namespace cdmenu
