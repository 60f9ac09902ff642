/*
 * Applies one key line of a label section, partly to the label on the window and partly to its
 * record. Appearance and place go straight to the element, while the support conditions are stored
 * for later. Keys in the table are tried first, and the rest are offered to the condition list,
 * whose position is kept in the reader state between lines.
 */
#include "config/label_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

using Control = MenuElement;

// What a key handler may need for one line; it is built anew for each line and holds the element
// and the record under the same index.
struct LabelSection {
  MenuTarget& target;
  Control* element;
  SectionRecord<LabelRecord> record;
};

void SetFontBold(LabelSection& s, const KeyValue& v) {
  OnElement(s.element, [&](Control& c) { c.SetFontBold(SwitchValue(v.text)); });
}

void SetFontSize(LabelSection& s, const KeyValue& v) {
  OnElement(s.element,
            [&](Control& c) { c.SetFontSize(static_cast<float>(LeadingNumber(v.text))); });
}

void SetBorderStyle(LabelSection& s, const KeyValue& v) {
  int16_t style;
  // Must come before the setter: style has no value until a conversion succeeds.
  if (!RoundedLeadingNumber(v.text, &style)) return;
  OnElement(s.element, [&](Control& c) { c.SetBorderStyle(style); });
}

void SetWordWrap(LabelSection& s, const KeyValue& v) {
  // Converts with NumberSwitch, whereas FontBold uses SwitchValue, so the two keys do not share
  // one conversion.
  OnElement(s.element, [&](Control& c) { c.SetWordWrap(NumberSwitch(v.text)); });
}

// Only Caption may carry an OS tag, and only at its start; in the other values a "[" is ordinary
// text.
const KeyRule<LabelSection> kLabelKeys[] = {
    {"Caption", OsTagTest::kFirstChar, ElementCaption},
    {"SupportOS", OsTagTest::kNone, StoreSupportOS},
    {"SupportMBModel", OsTagTest::kNone, StoreText<&LabelRecord::SupportMBModel>},
    {"Enabled", OsTagTest::kNone, ElementEnabled},
    {"Visible", OsTagTest::kNone, ElementVisible},
    {"FontBold", OsTagTest::kNone, SetFontBold},
    {"Appearance", OsTagTest::kNone, ElementAppearance},
    {"AutoSize", OsTagTest::kNone, ElementAutoSize},
    {"BorderStyle", OsTagTest::kNone, SetBorderStyle},
    {"WordWrap", OsTagTest::kNone, SetWordWrap},
    {"Left", OsTagTest::kNone, ElementPlace<&Control::SetLeft>},
    {"Top", OsTagTest::kNone, ElementPlace<&Control::SetTop>},
    {"Width", OsTagTest::kNone, ElementPlace<&Control::SetWidth>},
    {"Height", OsTagTest::kNone, ElementPlace<&Control::SetHeight>},
    {"FontSize", OsTagTest::kNone, SetFontSize},
};

}  // namespace

void LabelSectionRead(MenuReaderState& state, const std::string& line) {
  MenuRecords& records = state.target.records;
  std::string key, value;
  // The index is tested first, so no element or record is requested for index 0.
  if (records.g_TextIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  LabelSection section{state.target,
                       state.target.window.Element(MenuControl::kLabel, records.g_TextIndex),
                       {records.g_LabelRecords, records.g_TextIndex}};
  const std::string& os = state.target.run.os;
  if (ApplyKeyRule(kLabelKeys, section, key, value, os)) return;
  StoreListConditionKey(section.record, &state.g_TextRegSeq, key, value, os);
}

}  // namespace cdmenu
