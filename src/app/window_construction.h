// Turning the chosen dialog and the element records into the menu window.
#pragma once

#include "app/main_form.h"

namespace cdmenu {

struct DialogRecord;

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
