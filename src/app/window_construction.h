// Turning the chosen dialog and the menu's decisions into the menu window.
#pragma once

#include "common/registry_access.h"
#include "config/dialog_record.h"
#include "config/menu_records.h"
#include "config/menu_target.h"
#include "forms/window_model.h"
#include "platform/pictures.h"

namespace cdmenu {

// The window's caption, icon, scale mode and outer size from the dialog.
// A value the window refuses (or an icon that does not load) is skipped.
void ApplyDialogSettings(forms::Form& form, platform::PictureLoader& pictures,
                         const DialogRecord& dialog);

// Applies the menu's decisions (menu_decisions.h) to every button, label,
// picture and checkbox of `form`: shown, enabled or greyed, buttons' pictures
// and checkboxes' ticks; then places the background image. Elements are
// brought to the front in that order.
void BuildMenuWindow(forms::Form& form, MenuRecords& records, const MenuRunContext& facts,
                     RegistryAccess& registry, platform::PictureLoader& pictures);

// The company line under the first enabled picture; the window grows when
// the line would otherwise be cut off.
void PlaceCompanyLine(forms::Form& form, const MenuRecords& records);

}  // namespace cdmenu
