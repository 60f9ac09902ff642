/*
 * Turns the ids of an install request into a list of items, each marked with how it is to be
 * taken. ChooseItems handles the two one-word forms by walking the listing and passes everything
 * else to ChooseNamed, which walks the ids instead; both get the mark from HowOf. The chosen items
 * point into the listing, so it must outlive the choice unchanged.
 */
#include "app/install_choice.h"

#include "common/text.h"

namespace cdmenu {
namespace {

bool IsDocument(const ListedItem& item) { return item.action == "HTM" || item.action == "DOC"; }

// The order decides the reason given: a greyed-out document counts as a document, so naming it is
// not refused.
ChosenHow HowOf(const ListedItem& item, bool quiet) {
  if (IsDocument(item)) return ChosenHow::kSkipDocument;
  if (!item.enabled) return ChosenHow::kSkipGreyedOut;
  if (quiet && !item.quiet) return ChosenHow::kSkipNoQuietForm;
  return ChosenHow::kRun;
}

// Whether the machine needs the item: a detected one when it is not
// installed or older (an INF item so only with a present device), one with
// a mark unless the mark says installed.
bool Needed(const ListedItem& item) {
  // Other states fall on opposite sides: a detected item with one is left alone, an item without
  // detection is needed.
  if (item.detected) return item.state == "not installed" || item.state == "older";
  return item.state != "installed";
}

void Append(std::string* list, const std::string& id) { *list += (list->empty() ? "" : ", ") + id; }

InstallChoice ChooseNamed(const MenuListing& listing, const std::vector<std::string>& ids,
                          bool quiet) {
  InstallChoice choice;
  std::string unknown, greyed, no_quiet_form;
  std::vector<const ListedItem*> taken;
  for (const std::string& id : ids) {
    bool found = false;
    for (const ListedItem& item : listing.items) {
      if (ToLower(item.id) != ToLower(id)) continue;
      found = true;
      bool again = false;
      // Compared by address: "Button_1 button_1" takes one item once, yet two listed items sharing
      // an id are both taken.
      for (const ListedItem* earlier : taken) again |= earlier == &item;
      if (again) continue;
      taken.push_back(&item);
      const ChosenHow how = HowOf(item, quiet);
      if (how == ChosenHow::kSkipGreyedOut) Append(&greyed, item.id);
      if (how == ChosenHow::kSkipNoQuietForm) Append(&no_quiet_form, item.id);
      choice.items.push_back({&item, how});
    }
    if (!found) Append(&unknown, id);
  }
  if (!unknown.empty()) choice.error = "unknown item ids: " + unknown;
  if (!greyed.empty()) {
    choice.error +=
        (choice.error.empty() ? "" : "; ") + std::string("greyed out on this machine: ") + greyed;
  }
  if (!no_quiet_form.empty()) {
    choice.error += (choice.error.empty() ? "" : "; ") +
                    std::string("no quiet form (QuietArgs) for /quiet: ") + no_quiet_form;
  }
  // One refused id empties the whole choice, so a request is never carried out in part.
  if (!choice.error.empty()) choice.items.clear();
  return choice;
}

}  // namespace

InstallChoice ChooseItems(const MenuListing& listing, const std::vector<std::string>& ids,
                          bool quiet) {
  // The word counts only in lower case and alone; "all" next to another id is looked up as an id.
  const bool all = ids.size() == 1 && ids[0] == "all";
  const bool recommended = ids.size() == 1 && ids[0] == "recommended";
  if (!all && !recommended) return ChooseNamed(listing, ids, quiet);
  InstallChoice choice;
  for (const ListedItem& item : listing.items) {
    // What passes this filter gets kRun from HowOf, with or without quiet.
    if (recommended && (!item.enabled || !item.quiet || IsDocument(item) || !Needed(item))) {
      continue;
    }
    choice.items.push_back({&item, HowOf(item, quiet)});
  }
  return choice;
}

}  // namespace cdmenu
