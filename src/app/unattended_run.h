// How an install from the command line runs an item's click steps: it waits
// for the program it starts, takes its exit code, and writes the installed
// mark only for a success.
#pragma once

#include <cstdint>

namespace cdmenu {

struct UnattendedRun {
  // /quiet: no question is asked (the item was chosen) and no window of the
  // program's own is shown.
  bool quiet = false;
  // /simulate: every step is told in the click's result (the command line
  // included) and none is done: nothing fetched, copied, unpacked, run or
  // marked.
  bool simulate = false;
};

// The exit codes of an install that succeeded: 0, 3010 (a restart is
// needed), 1641 (the setup started a restart).
inline bool IsSuccessExitCode(uint32_t code) { return code == 0 || code == 3010 || code == 1641; }

}  // namespace cdmenu
