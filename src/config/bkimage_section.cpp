/*
 * Applies the key lines of the background image. Each line is split, its key is looked up in a
 * table, and the handler found there sets a switch in the menu records or loads the picture.
 */
#include "config/bkimage_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

struct BKImageSection {
  MenuTarget& target;
};

// The member is a template argument, so one body serves the three switches and each instance fits
// the table as a plain function.
template <bool MenuRecords::*Switch>
void SetSwitch(BKImageSection& s, const KeyValue& v) {
  s.target.records.*Switch = SwitchValue(v.text);
}

void LoadImageFile(BKImageSection& s, const KeyValue& v) {
  LoadElementPicture(s.target, s.target.window.Element(MenuControl::kBackground, -1), v.text);
}

const KeyRule<BKImageSection> kBKImageKeys[] = {
    {"Enabled", OsTagTest::kNone, SetSwitch<&MenuRecords::g_bBKImageEnabled>},
    {"ImageFile", OsTagTest::kNone, LoadImageFile},
    {"Stretch", OsTagTest::kNone, SetSwitch<&MenuRecords::g_bBKImageStretch>},
    {"Clipped", OsTagTest::kNone, SetSwitch<&MenuRecords::g_bBKImageClipped>},
};

}  // namespace

void BKImageSectionRead(MenuReaderState& state, const std::string& line) {
  std::string key, value;
  if (!SplitKeyValue(line, &key, &value)) return;
  BKImageSection section{state.target};
  ApplyKeyRule(kBKImageKeys, section, key, value, state.target.run.os);
}

}  // namespace cdmenu
