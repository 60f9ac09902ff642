// What the author's guide says about each key the configuration readers
// know. The readers' own key tables decide which keys and sections exist;
// this table only describes them, and keydoc refuses a key of a reader that
// has no note here, and a note for a key that no reader has.
#pragma once

namespace keydoc {

struct KeyNote {
  const char* section;   // "Chipset", a menu section word ("Dialog" ...), "Condition",
                         // or "Item" for a key buttons and pictures share
  const char* key;       // the key; "State1_*" for a prefixed single condition;
                         // "" for a note on the section kind itself
  const char* value;     // the value's form
  const char* fallback;  // what holds when the key is not given
  const char* meaning;
  const char* example;  // one key line
};

// All notes, ended by an entry whose section is null.
extern const KeyNote kKeyNotes[];

}  // namespace keydoc
