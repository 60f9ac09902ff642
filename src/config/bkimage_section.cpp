#include "config/bkimage_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

struct BKImageSection {
  MainForm& main;
};

template <bool MenuRecords::*Switch>
void SetSwitch(BKImageSection& s, const KeyValue& v) {
  s.main.*Switch = SwitchValue(v.text);
}

void LoadImageFile(BKImageSection& s, const KeyValue& v) {
  LoadElementPicture(s.main, s.main.form.Find("imgBK"), v.text);
}

const KeyRule<BKImageSection> kBKImageKeys[] = {
    {"Enabled", OsTagTest::kNone, SetSwitch<&MenuRecords::g_bBKImageEnabled>},
    {"ImageFile", OsTagTest::kNone, LoadImageFile},
    {"Stretch", OsTagTest::kNone, SetSwitch<&MenuRecords::g_bBKImageStretch>},
    {"Clipped", OsTagTest::kNone, SetSwitch<&MenuRecords::g_bBKImageClipped>},
};

}  // namespace

void BKImageSectionRead(MainForm& main, const std::string& line) {
  std::string key, value;
  if (!SplitKeyValue(line, &key, &value)) return;
  BKImageSection section{main};
  ApplyKeyRule(kBKImageKeys, section, key, value, main.g_strOS);
}

SectionKeys BKImageSectionKeys() {
  SectionKeys known;
  known.keys = KeysOf(kBKImageKeys);
  known.condition_list = false;
  return known;
}

}  // namespace cdmenu
