// The records of the menu configuration file, members of the main window.
#pragma once

namespace cdmenu {

struct MenuRecords {};

}  // namespace cdmenu
