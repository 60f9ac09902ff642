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

// The one program whose start at logon WIN7 and WIN8 make a scheduled task
// of (when the checkbox has no Run_RegHkey); any other program is not
// started at logon there.
inline constexpr char kLogonTaskProgram[] = "Vantrel_64.exe";

// The checkbox of `record` was ticked (or unticked): writes its state and
// switches the start at logon (a registry value, or on WIN7 and WIN8 a
// scheduled task). False when the registry refused the state's write: the
// refusal is logged and nothing else is done.
bool SwitchCheckbox(const CheckboxRecord& record, bool ticked, const MenuRunContext& facts,
                    MenuServices& services);

// Checkbox `index` changed its value (a click, the label, or the window's
// construction): switches it, takes a refused tick back, and shows the
// checked / unchecked message while the window is on screen.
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

// Picture `index` of `menu` clicked: runs its action over `window`.
void picLogo_Click(const Menu& menu, MenuServices& services, OwnerWindow& window, int16_t index);

// The scheduled task's command lines for a program path (quoted, so that a
// path with blanks still names one program).
std::string TaskCreateCommand(const std::string& program);
std::string TaskDeleteCommand();

}  // namespace cdmenu
