// Which of the listed items an install from the command line runs, and how
// each one of them is to be taken.
#pragma once

#include <string>
#include <vector>

#include "app/menu_listing.h"

namespace cdmenu {

// What becomes of one chosen item before anything runs.
enum class ChosenHow {
  kRun,              // its click steps run
  kSkipDocument,     // an HTM or DOC item: documents are for reading
  kSkipNoQuietForm,  // /quiet and the item has no quiet form
  kSkipGreyedOut,    // the menu shows it greyed out on this machine
};

struct ChosenItem {
  const ListedItem* item = nullptr;  // points into the listing
  ChosenHow how = ChosenHow::kRun;
};

struct InstallChoice {
  std::vector<ChosenItem> items;
  // Why the ids are refused (nothing is to run then); empty when they are not.
  std::string error;
};

// The items of `listing` that `ids` (as /install reads them: ids, or the
// one word "all" or "recommended") choose:
// - "all": every listed item, in the listing's order;
// - "recommended": the items that are enabled, have a quiet form (an MSI
//   always has) and that the machine needs, in the listing's order: with a
//   Detect key when their state is "not installed" or "older", else when it
//   is not "installed";
// - ids: each listed item whose id matches without letter case, in the
//   order named, each once. An id that names no listed item, with /quiet an
//   EXE item without a quiet form, and an item greyed out on this machine
//   are refused: `error` names them all and `items` is empty.
// Under "all" the items that cannot run are kept with the reason they are
// skipped; documents are skipped whatever chose them.
InstallChoice ChooseItems(const MenuListing& listing, const std::vector<std::string>& ids,
                          bool quiet);

}  // namespace cdmenu
