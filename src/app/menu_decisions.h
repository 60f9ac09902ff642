// What the menu decides about each of its elements, from the records, the
// facts of the run and the registry: whether it is supported (enabled),
// shown, which pictures it shows and, for checkboxes, their ticks. The
// window applies these decisions; it makes none of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/registry_access.h"
#include "config/menu_records.h"
#include "config/menu_target.h"

namespace cdmenu {

// The list part of a button's OS test: `list` holds the OS code `os`
// (ignoring case), and for WIN2K8 the first "WIN2K8" of the list is not the
// start of a "WIN2K8R2".
bool ButtonListNamesOs(const std::string& list, const std::string& os);

// The button shows its State1 pictures: it has both, and its product is
// installed: as the window's detection found it for a button with a Detect
// key (not before it did), else as its mark (State1.RegValue exactly "1") says.
bool ShowsState1(const ButtonRecord& record);

// Reads the state value of a State1 condition into its RegValue when the
// section named a key and a value name and no type or value of its own.
// Returns whether it applied; a failed read leaves RegValue empty.
bool ReadState1(RegistryAccess& registry, RegCondition* state1);

struct ButtonDecision {
  // The pictures to load, in order; one that does not load leaves the one
  // before it.
  std::vector<std::string> pictures;
  bool supported = false;  // enabled and brought to the front; else disabled
  bool hidden = false;     // withdrawn from the window
};

// A button whose section left it `enabled_by_section`. Registry conditions
// are evaluated (and recorded in record->Reg); a State1 condition without a
// value of its own gets the registry's value in record->State1.RegValue.
ButtonDecision DecideButton(ButtonRecord* record, bool enabled_by_section,
                            const MenuRunContext& facts, RegistryAccess& registry);

// Labels and pictures: supported by their OS list and then their model list,
// their registry conditions, or at once.
bool DecideLabel(LabelRecord* record, const MenuRunContext& facts, RegistryAccess& registry);
bool DecidePicture(PictureRecord* record, const MenuRunContext& facts, RegistryAccess& registry);

struct CheckboxDecision {
  bool supported = false;    // the box and its label shown and enabled; else withdrawn
  std::optional<int> value;  // the tick read from the registry (State1), when read
};
CheckboxDecision DecideCheckbox(CheckboxRecord* record, const MenuRunContext& facts,
                                RegistryAccess& registry);

}  // namespace cdmenu
