/*
 * Builds a snapshot of the menu's visible, actionable elements from the window model and the menu
 * records, then turns it into tabbed text or JSON. ListMenu first tells the detector which keys to
 * expect, then walks the controls again and lets AddItem join each control with its record. The
 * writers use only the finished MenuListing, so they need neither the registry nor the detector.
 */
#include "app/menu_listing.h"

#include "app/menu_decisions.h"
#include "app/menu_elements.h"
#include "common/json_text.h"

namespace cdmenu {
namespace {

// Entry 0 counts as no name, and so does an index past the end: with three entries, 2 gives the
// last one and 3 gives the empty string. That string is static because the function returns a
// reference, which must stay valid after the call.
const std::string& At(const std::vector<std::string>& names, int index) {
  static const std::string kNone;
  if (index <= 0 || static_cast<size_t>(index) >= names.size()) return kNone;
  return names[static_cast<size_t>(index)];
}

// The state the installed mark gives: only a button's State1 names one.
std::string StateOf(const RegCondition* state1, RegistryAccess& registry) {
  if (!state1 || state1->RegKey.empty() || state1->RegSubkey.empty()) return "unknown";
  // The mark is read into a copy, because the menu is const here and its record must not take on
  // the value.
  RegCondition mark = *state1;
  ReadState1(registry, &mark);  // reads only a mark that holds no value yet
  // Only the exact text "1" means installed. An empty value or any other text gives "not
  // installed", whereas "unknown" is kept for items without a usable mark.
  return mark.RegValue == "1" ? "installed" : "not installed";
}

// Other action types have no quiet form, even when QuietArgs is filled. The type is compared
// exactly, in upper case.
template <typename Record>
bool QuietForm(const Record& record) {
  return record.ActionType == "MSI" || (record.ActionType == "EXE" && !record.QuietArgs.empty());
}

struct StateSources {
  RegistryAccess& registry;
  Detector* detector;
  DiagnosticLog* log;
};

// One template serves button and picture records, which share the fields used here. Pictures pass
// a null state1, so without detection their state is "unknown".
template <typename Record>
void AddItem(const Record& record, const std::string& id, const forms::Control& control,
             const RegCondition* state1, StateSources& sources, std::vector<ListedItem>* items) {
  // An element needs both a type and a file to be listed; with only one of them it offers nothing
  // to run.
  if (record.ActionType.empty() || record.ActionFile.empty()) return;
  ListedItem item;
  item.id = id;
  // A Detect key takes precedence over the State1 mark. Without a detector, an item that has such
  // a key still falls back to the mark.
  if (sources.detector && record.Detect.Any()) {
    const Detection detection = sources.detector->Detect(record.Detect);
    if (sources.log) sources.log->WriteLog(DetectionRecord(id, record.Detect, detection));
    item.state = InstallStateText(detection.state);
    item.detected = true;
  } else {
    item.state = StateOf(state1, sources.registry);
  }
  item.caption = control.caption().empty() ? control.tool_tip() : control.caption();
  item.action = record.ActionType;
  item.target = record.ActionFile;
  item.quiet = QuietForm(record);
  item.picture = control.name() == "picLogo";
  item.index = control.index();
  item.enabled = control.enabled();
  items->push_back(std::move(item));
}

}  // namespace

MenuListing ListMenu(const Menu& menu, const forms::Form& form, RegistryAccess& registry,
                     Detector* detector, DiagnosticLog* log) {
  StateSources sources{registry, detector, log};
  MenuListing listing;
  const MenuRunContext& facts = menu.facts();
  listing.os = facts.os;
  listing.model = facts.model;
  // Record 0 stands for no chipset, and a number beyond the records is ignored; in both cases the
  // name stays empty.
  if (facts.chipset > 0 && static_cast<size_t>(facts.chipset) < menu.g_ChipsetRecords.size()) {
    listing.chipset = menu.g_ChipsetRecords[static_cast<size_t>(facts.chipset)].Chipset;
  }
  listing.menu_file = facts.menu_file;
  listing.dialog = At(menu.dialog_sections, menu.dialog());
  // This pass has to come before the listing loop, where AddItem calls Detect: by then the
  // detector has been given the keys of all visible buttons and pictures that have them.
  if (detector) {  // the devices are listed once, for all the items
    for (const auto& control : form.controls()) {
      const bool picture = control->name() == "picLogo";
      if (!control->visible() || (!picture && control->name() != "cmdButton")) continue;
      if (const DetectKeys* keys = DetectKeysOf(menu, picture, control->index())) {
        detector->Expect(*keys);
      }
    }
  }
  for (const auto& control : form.controls()) {
    const int index = control->index();
    // Element 0 is not listed. The test also keeps negative indexes away from the cast to size_t,
    // which would turn them into huge numbers.
    if (index < 1 || !control->visible()) continue;
    const size_t n = static_cast<size_t>(index);
    if (control->name() == "cmdButton" && n < menu.g_ButtonRecords.size()) {
      const ButtonRecord& record = menu.g_ButtonRecords[n];
      AddItem(record, At(menu.button_sections, index), *control, &record.State1, sources,
              &listing.items);
    } else if (control->name() == "picLogo" && n < menu.g_PictureRecords.size()) {
      AddItem(menu.g_PictureRecords[n], At(menu.picture_sections, index), *control, nullptr,
              sources, &listing.items);
    }
  }
  return listing;
}

// The picture, index, enabled and detected fields are not part of the text. A listing without
// items gives an empty string.
std::string ListingText(const MenuListing& listing) {
  std::string text;
  for (const ListedItem& item : listing.items) {
    text += item.id + "\t" + item.state + "\t" + item.caption + "\t" + item.action + "\t" +
            item.target + "\t" + (item.quiet ? "quiet" : "no quiet form") + "\r\n";
  }
  return text;
}

// Opening and closing the object is left to the caller, as ListingJson does, so a caller can put
// members of its own beside these.
void WriteListingMembers(const MenuListing& listing, const ToUtf8& to_utf8, JsonWriter& json) {
  json.Key("os").String(to_utf8(listing.os));
  json.Key("model").String(to_utf8(listing.model));
  json.Key("chipset").String(to_utf8(listing.chipset));
  json.Key("menuFile").String(to_utf8(listing.menu_file));
  json.Key("dialog").String(to_utf8(listing.dialog));
  json.Key("items").BeginArray();
  for (const ListedItem& item : listing.items) {
    json.BeginObject();
    json.Key("id").String(to_utf8(item.id));
    json.Key("caption").String(to_utf8(item.caption));
    json.Key("action").String(to_utf8(item.action));
    json.Key("target").String(to_utf8(item.target));
    json.Key("quiet").Bool(item.quiet);
    // The state skips the conversion that the menu's own texts need; the words StateOf returns are
    // plain ASCII.
    json.Key("state").String(item.state);
    json.EndObject();
  }
  json.EndArray();
}

std::string ListingJson(const MenuListing& listing, const ToUtf8& to_utf8) {
  JsonWriter json;
  json.BeginObject();
  WriteListingMembers(listing, to_utf8, json);
  json.EndObject();
  return json.text() + "\r\n";
}

}  // namespace cdmenu
