// The six section kinds of a menu file: how a head is recognised, what a
// head does and which reader takes the key lines.
#pragma once

#include <string>
#include <vector>

#include "config/menu_target.h"
#include "config/section_keys.h"

namespace cdmenu {

enum class MenuSection { kNone, kDialog, kButton, kLabel, kPicture, kCheckbox, kBKImage };

// The kind of a section head: the first of "Dialog", "Button", "Label",
// "Picture", "Checkbox", "BKImage" that the head holds (ignoring case);
// kNone when it holds none.
MenuSection MenuSectionOf(const std::string& head);

// The kind words in the order a head is tested for them.
std::vector<std::string> MenuSectionWords();

// The keys the reader of `section` takes (none for kNone).
SectionKeys MenuSectionKeys(MenuSection section);

// A head of `section`: its counter goes up, a control kind gets its new
// element (a hidden copy of the template) and the condition counter is reset.
// A head past the 32,767th of its kind raises RunError 6 (Overflow, the kind
// named in its description) and changes nothing. Raises what the window
// raises when it refuses the new element (the counter is then already up).
// A dialog, button or picture head keeps `name` (the head without its brackets) as
// its section's name.
void StartMenuSection(MenuReaderState& state, MenuSection section,
                      const std::string& name = std::string());

// The name of a section head line: "[Button_3]" gives "Button_3".
std::string SectionHeadName(const std::string& head);

// Hands a key line to the reader of `section`; lines outside any section
// (kNone) are not used.
void ReadMenuKeyLine(MenuReaderState& state, MenuSection section, const std::string& line);

}  // namespace cdmenu
