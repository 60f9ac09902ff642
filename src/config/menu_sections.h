// The six section kinds of a menu file: how a head is recognised, what a
// head does and which reader takes the key lines.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

enum class MenuSection { kNone, kDialog, kButton, kLabel, kPicture, kCheckbox, kBKImage };

// The kind of a section head: the first of "Dialog", "Button", "Label",
// "Picture", "Checkbox", "BKImage" that the head holds (ignoring case);
// kNone when it holds none.
MenuSection MenuSectionOf(const std::string& head);

// A head of `section`: its counter goes up, a control kind gets its new
// element (a hidden copy of the template) and the condition counter is reset.
// A counter at its limit opens no further section. Raises what the window
// raises when it refuses the new element (the counter is then already up).
void StartMenuSection(MenuReaderState& state, MenuSection section);

// Hands a key line to the reader of `section`; lines outside any section
// (kNone) are not used.
void ReadMenuKeyLine(MenuReaderState& state, MenuSection section, const std::string& line);

}  // namespace cdmenu
