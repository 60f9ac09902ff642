// The rule on a checkbox that starts a program at every logon.
#pragma once

#include "lint_rules.h"

namespace cdcheck {

// Warns when a ticked `section` (a checkbox) does nothing about its
// Run_RegValue program on some systems it shows on: without Run_RegHkey,
// WIN7 and WIN8 start only the program of the scheduled task, and any
// other program is neither entered nor scheduled there.
void LintLogonCheckbox(const ConfigFile& file, const Section& section, LintContext& c);

}  // namespace cdcheck
