// Key lines of a dialog section of the menu file.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

// Files one key line of the current dialog section into
// g_DialogRecords(g_DialogIndex), which it creates when the line is the
// first to store; condition keys go to its Reg list at g_DialogRegSeq. Lines
// before the first dialog section (g_DialogIndex 0) are dropped. A line
// without "=", an unknown key, a value tagged for another system or a number
// that does not convert or fit leaves everything unchanged.
void DialogSectionRead(MenuReaderState& state, const std::string& line);

}  // namespace cdmenu
