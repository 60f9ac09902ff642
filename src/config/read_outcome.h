// How the reading of a configuration file ended. The readers only report
// it; what follows (a message, the end of the program) is the caller's.
#pragma once

namespace cdmenu {

enum class ReadOutcome {
  kRead,             // the whole file was read (a menu file: and a dialog chosen)
  kCannotOpen,       // the file is missing or cannot be read
  kSyntaxError,      // a section head of no known kind; reading stopped there
  kNotOurCd,         // the master file does not start with the maker's header
  kNoFittingDialog,  // no dialog of the menu file fits the system and the board
  kOtherSystem,      // the board's dialog is one for another system
};

}  // namespace cdmenu
