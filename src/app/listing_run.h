// /list without a screen: the menu's own start-up on a window model that is
// never shown, and the items it would offer, as text or JSON.
#pragma once

#include <string>

#include "app/command_switches.h"
#include "app/menu_listing.h"
#include "forms/platform.h"
#include "platform/installed_software.h"

namespace cdmenu {

// Runs the start-up as the menu does (the same OS code, board model,
// chipset, menu file, dialog and log records; the chipset's readme opens
// and Explorer starts where the menu would open them, unless /quiet) with
// these differences: the agreement is not asked, since a listing installs
// nothing, and the boxes the start-up would show are not shown but told in
// the output.
// Sets *out to the listing (ListingText, or ListingJson with /json); when
// the start-up ends without a menu, to "ending: " and its name and then
// each box's text ({"ending": ..., "messages": [...]} with /json).
// Items with a Detect key get their state from `installed` (what Windows
// says is on the machine) where it is given.
// Returns the exit code: 0 with the menu, else ExitCodeOf the ending.
int RunListing(const CommandSwitches& switches, forms::Platform& platform, const ToUtf8& to_utf8,
               std::string* out, platform::InstalledSoftware* installed = nullptr);

}  // namespace cdmenu
