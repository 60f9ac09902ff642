#include "config/dialog_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

struct DialogSection {
  MainForm& main;
  SectionRecord<DialogRecord> record;
};

template <auto Field>
void StoreNumber(DialogSection& section, const KeyValue& value) {
  WholeNumber(value.text, &(section.record.Get().*Field));
}

const KeyRule<DialogSection> kDialogKeys[] = {
    {"Caption", OsTagTest::kFirstChar,
     [](DialogSection& s, const KeyValue& v) {
       s.record.Get().Caption = s.main.g_strOEM + "   " + v.text;
     }},
    {"SupportOS", OsTagTest::kNone, StoreText<&DialogRecord::SupportOS>},
    {"NonsupportOSMsg", OsTagTest::kNone, StoreText<&DialogRecord::NonsupportOSMsg>},
    {"SupportMBModel", OsTagTest::kNone, StoreText<&DialogRecord::SupportMBModel>},
    {"Icon", OsTagTest::kNone, StorePath<&DialogRecord::Icon>},
    {"ScaleMode", OsTagTest::kNone, StoreNumber<&DialogRecord::ScaleMode>},
    {"Width", OsTagTest::kNone, StoreNumber<&DialogRecord::Width>},
    {"Height", OsTagTest::kNone, StoreNumber<&DialogRecord::Height>},
};

}  // namespace

void DialogSectionRead(MainForm& main, const std::string& line) {
  std::string key, value;
  if (main.g_DialogIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  DialogSection section{main, {main.g_DialogRecords, main.g_DialogIndex}};
  if (ApplyKeyRule(kDialogKeys, section, key, value, main.g_strOS)) return;
  StoreListConditionKey(section.record, &main.g_DialogRegSeq, key, value, main.g_strOS);
}

SectionKeys DialogSectionKeys() {
  SectionKeys known;
  known.keys = KeysOf(kDialogKeys);
  known.condition_list = true;
  return known;
}

}  // namespace cdmenu
