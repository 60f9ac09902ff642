// What the menu offers on this machine, as the command line lists it: the
// buttons and pictures that show after the start-up and have an action, in
// the order they were created.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/detection.h"
#include "app/menu.h"
#include "common/diagnostic_log.h"
#include "common/json_text.h"
#include "common/registry_access.h"
#include "forms/window_model.h"

namespace cdmenu {

struct ListedItem {
  std::string id;         // the section as the menu file writes it ("Button_3")
  std::string state;      // "installed", "not installed" (a State1 mark), "unknown" (none)
  std::string caption;    // the element's caption (a picture's tooltip when it has none)
  std::string action;     // ActionType: "EXE", "MSI", "HTM" or "DOC"
  std::string target;     // ActionFile
  bool quiet = false;     // it has a quiet form: an MSI, or an EXE with QuietArgs
  bool picture = false;   // a picture (picLogo); else a button (cmdButton)
  int index = 0;          // the element's index: its record in the menu
  bool enabled = false;   // it can be clicked (a greyed-out button cannot)
  bool detected = false;  // the state comes from Windows (a Detect key), not from a mark
};

struct MenuListing {
  std::string os;
  std::string model;
  std::string chipset;    // the chosen chipset's name; empty without a master file
  std::string menu_file;  // the menu file as the start-up names it
  std::string dialog;     // the chosen dialog's section ("Dialog_2")
  std::vector<ListedItem> items;
};

// The listing of a menu whose start-up ended with the menu: `form` is the
// window model the start-up built (never shown). The installed mark of a
// button the start-up did not read (a disabled one) is read from `registry`;
// an item with a Detect key gets its state from `detector` when there is
// one (each detection is written to `log`). The menu's records are left
// unchanged.
MenuListing ListMenu(const Menu& menu, const forms::Form& form, RegistryAccess& registry,
                     Detector* detector = nullptr, DiagnosticLog* log = nullptr);

// One line per item: id, state, caption, action, target and "quiet" or
// "no quiet form", parted by tabs; each line ends in CR LF.
std::string ListingText(const MenuListing& listing);

// Turns the program's ANSI text into UTF-8 for JSON.
using ToUtf8 = std::function<std::string(const std::string&)>;

// The listing as one JSON object: os, model, chipset, menuFile, dialog and
// items (id, caption, action, target, quiet, state), followed by CR LF.
std::string ListingJson(const MenuListing& listing, const ToUtf8& to_utf8);

// The members of that object, into an object `json` has begun.
void WriteListingMembers(const MenuListing& listing, const ToUtf8& to_utf8, JsonWriter& json);

}  // namespace cdmenu
