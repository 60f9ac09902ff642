// Clicks on checkboxes, on the checkbox label and on pictures.
#pragma once

#include <cstdint>
#include <string>

#include "app/click_result.h"
#include "app/main_form.h"
#include "app/menu_services.h"
#include "app/owner_window.h"
#include "app/unattended_run.h"
#include "config/checkbox_record.h"
#include "config/menu_target.h"
#include "config/picture_record.h"

namespace cdmenu {

// Checkbox `index` changed its value (a click, the label, or the window's
// construction): switches it (see SwitchCheckbox), logs what was done as
// "chkLabel_Click( 1):" and the switch's record, takes a refused tick back,
// and, while the window is on screen, shows the checked / unchecked message
// when the start at logon did what it says.
void chkLabel_Click(MainForm& main, int16_t index);

// Toggles the last checkbox (g_CheckboxIndex), which raises its click.
void lblCheckbox_Click(MainForm& main);

// The action of picture `index` with `record`: runs its program or opens its
// document, over `window`. With the log on its record is written, before a
// "Can not find:" box holds the click. An error of the run time other than
// a missing file ends the action quietly. With `unattended` its program
// runs as an install from the command line runs it (its QuietArgs form
// where it has one, waited for; see UnattendedRun).
ClickResult RunPictureAction(const PictureRecord& record, int16_t index, MenuServices& services,
                             OwnerWindow& window, const UnattendedRun* unattended = nullptr);

// Picture `index` of `menu` clicked: runs its action over `window`; returns
// what it did (nothing for an index without a record).
ClickResult picLogo_Click(const Menu& menu, MenuServices& services, OwnerWindow& window,
                          int16_t index);

}  // namespace cdmenu
