/*
 * Gives each start-up ending a fixed text, which the windowless run prints as the ending's name.
 */
#include "app/startup_ending.h"

namespace cdmenu {

// The texts are string literals, so the caller frees nothing.
const char* StartupEndingName(StartupEnding ending) {
  switch (ending) {
    case StartupEnding::kMenu:
      return "menu";
    case StartupEnding::kAlreadyRunning:
      return "already running";
    case StartupEnding::kNoBoardModel:
      return "no board model";
    case StartupEnding::kNoChipset:
      return "no chipset fits";
    case StartupEnding::kDeclined:
      return "agreement declined";
    case StartupEnding::kNotOurCd:
      return "not the maker's CD";
    case StartupEnding::kNoDialog:
      return "no dialog fits";
    case StartupEnding::kNonsupportOSMsg:
      return "NonsupportOSMsg";
    case StartupEnding::kSyntaxError:
      return "syntax error";
    case StartupEnding::kCannotRead:
      return "cannot read";
    case StartupEnding::kError:
      return "error";
  }
  // Reached only by a value outside the listed endings; a new ending needs its own case above.
  return "";
}

}  // namespace cdmenu
