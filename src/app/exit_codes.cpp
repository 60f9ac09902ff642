/*
 * Maps the way a start-up ended to a process exit code, with one switch that gives related endings
 * the same code.
 */
#include "app/exit_codes.h"

namespace cdmenu {

int ExitCodeOf(StartupEnding ending) {
  switch (ending) {
    case StartupEnding::kMenu:
      return kExitSuccess;
    case StartupEnding::kAlreadyRunning:
      return kExitAlreadyRunning;
    case StartupEnding::kDeclined:
      return kExitCancelled;
    case StartupEnding::kNoBoardModel:
    case StartupEnding::kNoChipset:
    case StartupEnding::kNoDialog:
    case StartupEnding::kNonsupportOSMsg:
      return kExitNotForThisMachine;
    case StartupEnding::kNotOurCd:
    case StartupEnding::kSyntaxError:
    case StartupEnding::kCannotRead:
      return kExitCdUnusable;
    case StartupEnding::kError:
      return kExitFailed;
  }
  // With no default label above, a value that matches no case arrives here and counts as a
  // failure.
  return kExitFailed;
}

}  // namespace cdmenu
