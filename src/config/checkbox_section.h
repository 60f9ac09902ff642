// Key lines of a checkbox section of the menu file.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

// Applies one key line of the current checkbox section. A checkbox shows as
// the box chkLabel(g_CheckboxIndex), kept at 200 x 200 twips, and the single
// label lblCheckbox 200 twips to its right, which takes over the caption,
// state, font weight, appearance, tooltip and place (so it shows those of the
// last checkbox read). Messages and registry places go to
// g_CheckboxRecords(g_CheckboxIndex), created by the first line that stores
// into it: condition keys in its Reg list at g_CheckboxRegSeq, "State1_" and
// "Run_" keys in its single conditions. Lines before the first checkbox
// section (g_CheckboxIndex 0) are dropped. A value one control refuses
// leaves that control unchanged; values that do not convert or are tagged
// for another system change nothing, except that every "Caption" line
// copies the box's caption to the label.
void CheckboxSectionRead(MenuReaderState& state, const std::string& line);

}  // namespace cdmenu
