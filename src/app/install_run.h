// /install without a screen: the menu's own start-up on a window model that
// is never shown, then the chosen items' click steps, each program waited
// for, and one exit code for them all.
#pragma once

#include <functional>
#include <string>

#include "app/command_switches.h"
#include "app/menu_listing.h"
#include "forms/platform.h"
#include "platform/action_platform.h"
#include "platform/installed_software.h"

namespace cdmenu {

// The line told when /quiet meets a licence without /accepteula.
inline constexpr char kAddAcceptEula[] =
    "The end-user agreement was not accepted: add /accepteula to accept it. Nothing was "
    "installed.";

// Runs the start-up as the menu does (the same decisions and log records);
// with /quiet no box, readme, Explorer or agreement window shows (the boxes'
// texts go to the output), and the agreement counts as accepted only with
// /accepteula; without /quiet the agreement shows as in the menu unless
// /accepteula accepts it. Then chooses the items (ChooseItems) and runs
// each one's click steps unattended (UnattendedRun: the quiet form where
// there is one, the program waited for, the mark written only for a
// success), /simulate only telling them.
// `write` gets the output: each item's result line as it ends, or with
// /json one object (the listing's members and "results") at the end; a
// start-up without a menu gives EndingText, refused ids one line.
// Returns the exit code: the start-up's ending (ExitCodeOf), 87 for
// refused ids, else CombinedExitCode of the items.
// Items with a Detect key get their state (for "recommended") from
// `installed` where it is given.
int RunInstall(const CommandSwitches& switches, forms::Platform& platform,
               platform::ActionPlatform& actions, const ToUtf8& to_utf8,
               const std::function<void(const std::string&)>& write,
               platform::InstalledSoftware* installed = nullptr);

}  // namespace cdmenu
