#include "config/label_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

using platform::Control;

struct LabelSection {
  MainForm& main;
  Control* element;
  SectionRecord<LabelRecord> record;
};

void SetFontBold(LabelSection& s, const KeyValue& v) {
  OnElement(s.element, [&](Control& c) {
    platform::Font font = c.font();
    font.bold = SwitchValue(v.text);
    c.SetFont(font);
  });
}

void SetFontSize(LabelSection& s, const KeyValue& v) {
  OnElement(s.element, [&](Control& c) {
    platform::Font font = c.font();
    font.size = static_cast<float>(LeadingNumber(v.text));
    c.SetFont(font);
  });
}

void SetBorderStyle(LabelSection& s, const KeyValue& v) {
  int16_t style;
  if (!RoundedLeadingNumber(v.text, &style)) return;
  OnElement(s.element, [&](Control& c) { c.SetBorderStyle(style); });
}

void SetWordWrap(LabelSection& s, const KeyValue& v) {
  OnElement(s.element, [&](Control& c) { c.SetWordWrap(NumberSwitch(v.text)); });
}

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

void LabelSectionRead(MainForm& main, const std::string& line) {
  std::string key, value;
  if (main.g_TextIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  LabelSection section{
      main, main.form.Find("lblText", main.g_TextIndex), {main.g_LabelRecords, main.g_TextIndex}};
  if (ApplyKeyRule(kLabelKeys, section, key, value, main.g_strOS)) return;
  StoreListConditionKey(section.record, &main.g_TextRegSeq, key, value, main.g_strOS);
}

SectionKeys LabelSectionKeys() {
  SectionKeys known;
  known.keys = KeysOf(kLabelKeys);
  known.condition_list = true;
  return known;
}

}  // namespace cdmenu
