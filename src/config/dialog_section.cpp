/*
 * Files one key line of a dialog section into the current dialog record. The line is split at its
 * first "=" and offered to the key table, and what the table does not take goes on to the
 * condition keys. The section index and the condition position live in the reader state, so they
 * carry over from line to line.
 */
#include "config/dialog_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

struct DialogSection {
  MenuTarget& target;
  SectionRecord<DialogRecord> record;
};

// The field is a template argument, so each instance is a plain function that fits the table.
template <auto Field>
void StoreNumber(DialogSection& section, const KeyValue& value) {
  WholeNumber(value.text, &(section.record.Get().*Field));
}

const KeyRule<DialogSection> kDialogKeys[] = {
    {"Caption", OsTagTest::kFirstChar,
     [](DialogSection& s, const KeyValue& v) {
       // With oem "ABC", "Caption=Setup" gives the title "ABC   Setup".
       s.record.Get().Caption = s.target.run.oem + "   " + v.text;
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

void DialogSectionRead(MenuReaderState& state, const std::string& line) {
  MenuRecords& records = state.target.records;
  std::string key, value;
  if (records.g_DialogIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  DialogSection section{state.target, {records.g_DialogRecords, records.g_DialogIndex}};
  const std::string& os = state.target.run.os;
  if (ApplyKeyRule(kDialogKeys, section, key, value, os)) return;
  StoreListConditionKey(section.record, &state.g_DialogRegSeq, key, value, os);
}

}  // namespace cdmenu
