// How the start-up ended: the menu to be shown, or one of the ways the
// program ends before it. Only the front end turns an ending other than
// kMenu into the end of the process.
#pragma once

namespace cdmenu {

enum class StartupEnding {
  kMenu,             // the menu window is to be shown
  kAlreadyRunning,   // another copy runs: its warning was shown
  kNoBoardModel,     // the probe could not be started, so there is no board model
  kNoChipset,        // no chipset fits the system and board: Explorer was opened
  kDeclined,         // the agreement was declined (or could not be read)
  kNotOurCd,         // the master file does not start with the maker's header
  kNoDialog,         // no dialog of the menu file fits: Explorer was opened
  kNonsupportOSMsg,  // the board's dialog is for another system
  kSyntaxError,      // a section head of no known kind
  kCannotRead,       // the master or the menu file cannot be read
  kError,            // an error of the run time: the "Error!!" box was shown
};

// "menu", "already running", "no board model", "no chipset fits",
// "agreement declined", "not the maker's CD", "no dialog fits",
// "NonsupportOSMsg", "syntax error", "cannot read", "error".
const char* StartupEndingName(StartupEnding ending);

// Whether the program ends through EndProgram (the event released, the log
// closed): every ending but kMenu and kAlreadyRunning.
inline bool EndsThroughEndProgram(StartupEnding ending) {
  return ending != StartupEnding::kMenu && ending != StartupEnding::kAlreadyRunning;
}

}  // namespace cdmenu
