// Key lines of a label section of the menu file.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

// Applies one key line of the current label section: text, font, styles and
// place go to the element lblText(g_TextIndex); what decides whether the
// label shows goes to g_LabelRecords(g_TextIndex), created by the first line
// that stores into it, with condition keys in its Reg list at g_TextRegSeq.
// Lines before the first label section (g_TextIndex 0) are dropped. Values
// that do not convert, that the label refuses or that are tagged for another
// system leave the property or field unchanged.
void LabelSectionRead(MenuReaderState& state, const std::string& line);

}  // namespace cdmenu
