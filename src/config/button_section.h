// Key lines of a button section of the menu file.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

// Applies one key line of the current button section: caption, state,
// tooltip and place go to the element cmdButton(g_ButtonIndex); what later
// steps need goes to g_ButtonRecords(g_ButtonIndex), created by the first
// line that stores into it; condition keys fill its Reg list at
// g_ButtonRegSeq, "State1_" keys its single condition State1. Lines before
// the first button section (g_ButtonIndex 0) are dropped. Values that do not
// convert, that the button refuses or that are tagged for another system
// leave the property or field unchanged.
void ButtonSectionRead(MenuReaderState& state, const std::string& line);

}  // namespace cdmenu
