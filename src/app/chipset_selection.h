// Choosing the chipset: the first record that supports the running system
// and the board, its readme, its menu file and the end-user agreement.
#pragma once

#include <optional>

#include "app/menu_services.h"
#include "app/startup_ending.h"
#include "app/startup_view.h"
#include "config/chipset_record.h"
#include "config/menu_target.h"

namespace cdmenu {

// Walks `records` in order. Returns nullopt with facts->chipset and
// facts->menu_file (the chosen chipset's RUN value) set once the agreement
// was accepted. Returns kDeclined when the agreement is declined, and
// kNoChipset after starting Explorer on the program's drive when no chipset
// fits. Other errors are logged and the walk goes on with its next step.
std::optional<StartupEnding> Autorun_ini_Run(ChipsetRecords& records, MenuRunContext* facts,
                                             MenuServices& services, StartupView& view);

}  // namespace cdmenu
