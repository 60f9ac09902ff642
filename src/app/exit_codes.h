// The exit codes of the command line's modes: those of Windows Installer,
// which deployment tools already know how to read.
#pragma once

#include "app/startup_ending.h"

namespace cdmenu {

inline constexpr int kExitSuccess = 0;               // done, or nothing to do
inline constexpr int kExitBadSwitches = 87;          // ERROR_INVALID_PARAMETER
inline constexpr int kExitCancelled = 1602;          // ERROR_INSTALL_USEREXIT: declined
inline constexpr int kExitFailed = 1603;             // ERROR_INSTALL_FAILURE
inline constexpr int kExitRestartStarted = 1641;     // ERROR_SUCCESS_REBOOT_INITIATED
inline constexpr int kExitAlreadyRunning = 1618;     // ERROR_INSTALL_ALREADY_RUNNING
inline constexpr int kExitCdUnusable = 1620;         // ERROR_INSTALL_PACKAGE_INVALID
inline constexpr int kExitNotForThisMachine = 1633;  // ERROR_INSTALL_PLATFORM_UNSUPPORTED
inline constexpr int kExitRestartNeeded = 3010;      // ERROR_SUCCESS_REBOOT_REQUIRED

// The exit code of a start-up that ended with `ending`: 0 for the menu;
// 1618 another copy runs; 1602 the agreement was declined; 1633 this
// machine gets no menu (no board model, no chipset or dialog fits,
// NonsupportOSMsg); 1620 the CD's files cannot be used (not the maker's CD,
// a syntax error, a file that cannot be read); 1603 an error of the run.
int ExitCodeOf(StartupEnding ending);

}  // namespace cdmenu
