// Choosing the chipset: the first record that supports the running system
// and the board, its readme, its menu file and the end-user agreement.
#pragma once

#include "app/main_form.h"

namespace cdmenu {

// Walks g_ChipsetRecords in order. Returns with g_strFinalINI set to the
// chosen chipset's RUN value once the agreement was accepted; ends the program
// through EndProgram when the agreement is declined, and after starting
// Explorer on the program's drive when no chipset fits. Other errors are
// logged and the walk goes on with its next step.
void Autorun_ini_Run(MainForm& main);

}  // namespace cdmenu
