// Turning the chosen dialog and the element records into the menu window.
#pragma once

#include <string>

#include "app/main_form.h"

namespace cdmenu {

struct DialogRecord;

// The list part of a button's OS test: `list` holds the OS code `os`
// (ignoring case), and for WIN2K8 the first "WIN2K8" of the list is not the
// start of a "WIN2K8R2".
bool ButtonListNamesOs(const std::string& list, const std::string& os);

// The window's caption, icon, scale mode and outer size from the dialog.
// A value the window refuses (or an icon that does not load) is skipped.
void ApplyDialogSettings(MainForm& main, const DialogRecord& dialog);

// Decides for every button, label, picture and checkbox whether it is shown,
// enabled or greyed, gives buttons their pictures and checkboxes their ticks
// from the registry, and places the background image. Elements are brought
// to the front in that order.
void BuildMenuWindow(MainForm& main);

// The company line under the first enabled picture; the window grows when
// the line would otherwise be cut off.
void PlaceCompanyLine(MainForm& main);

}  // namespace cdmenu
