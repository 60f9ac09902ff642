// The text that `cdcheck show` prints for one run.
#pragma once

#include <ostream>

#include "cd_run.h"

namespace cdcheck {

// The log records, the chipset and menu file, the dialog or the ending,
// then every shown element in creation order with its place, pictures and
// what a click starts.
void PrintRun(std::ostream& out, const CdRun& run);

}  // namespace cdcheck
