/*
 * Applies the key lines of a checkbox to two controls, the numbered box and the one label shared
 * by all checkboxes, and to the checkbox's record. Handlers for caption, state and font weight set
 * the box and then copy what it holds to the label; those for appearance, tooltip and place give
 * each control its own value. CheckboxSectionRead binds both controls and the record for the
 * current index before a handler runs.
 */
#include "config/checkbox_section.h"

#include "config/conditioned_section.h"
#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

using Control = MenuElement;

// Left adds this to the label's position and Width takes it off the label's width, so both
// controls together span the configured place: Left 1000 and Width 3000 put the label at 1200 with
// width 2800, ending at 4000.
constexpr double kBoxSize = 200;  // twips: only the box itself shows

struct CheckboxSection {
  MenuTarget& target;
  Control* element;  // the box
  Control* label;    // lblCheckbox
  SectionRecord<CheckboxRecord> record;
};

// Sets the label from the box as it now is (a value the box refused leaves
// both at the box's previous value).
template <typename Copy>
void MirrorBox(CheckboxSection& s, Copy copy) {
  // Without a box there is no value to copy, and the label stays as it is.
  if (s.element == nullptr) return;
  const Control& box = *s.element;
  OnElement(s.label, [&](Control& label) { copy(box, label); });
}

void MirrorCaption(CheckboxSection& s) {
  MirrorBox(s, [](const Control& box, Control& label) { label.SetCaption(box.caption()); });
}

// The box must be set first, since MirrorCaption reads the caption back from it; in the other
// order the label would show the previous caption.
void SetCaption(CheckboxSection& s, const KeyValue& v) {
  ElementCaption(s, v);
  MirrorCaption(s);
}

void SetEnabled(CheckboxSection& s, const KeyValue& v) {
  ElementEnabled(s, v);
  MirrorBox(s, [](const Control& box, Control& label) { label.SetEnabled(box.enabled()); });
}

void SetVisible(CheckboxSection& s, const KeyValue& v) {
  ElementVisible(s, v);
  MirrorBox(s, [](const Control& box, Control& label) { label.SetVisible(box.visible()); });
}

void SetFontBold(CheckboxSection& s, const KeyValue& v) {
  // SwitchValue gives an answer for every text, so a word such as "bold" switches the weight off
  // and is not skipped as unconvertible.
  OnElement(s.element, [&](Control& box) { box.SetFontBold(SwitchValue(v.text)); });
  MirrorBox(s, [](const Control& box, Control& label) { label.SetFontBold(box.font_bold()); });
}

void SetAppearance(CheckboxSection& s, const KeyValue& v) {
  int16_t style;
  // The value is converted once, before either control is touched, so a text that does not convert
  // leaves both alone.
  if (!RoundedLeadingNumber(v.text, &style)) return;
  OnElement(s.element, [&](Control& box) { box.SetAppearance(style); });
  OnElement(s.label, [&](Control& label) { label.SetAppearance(style); });
}

void SetToolTip(CheckboxSection& s, const KeyValue& v) {
  OnElement(s.element, [&](Control& box) { box.SetToolTip(v.text); });
  OnElement(s.label, [&](Control& label) { label.SetToolTip(v.text); });
}

void SetLeft(CheckboxSection& s, const KeyValue& v) {
  double left;
  if (!PlaceValue(v.text, &left)) return;
  OnElement(s.element, [&](Control& box) { box.SetLeft(left); });
  // Reckoned from the configured value and not read back from the box, so the label moves even
  // when the box refuses its position.
  OnElement(s.label, [&](Control& label) { label.SetLeft(left + kBoxSize); });
}

void SetTop(CheckboxSection& s, const KeyValue& v) {
  double top;
  if (!PlaceValue(v.text, &top)) return;
  OnElement(s.element, [&](Control& box) { box.SetTop(top); });
  OnElement(s.label, [&](Control& label) { label.SetTop(top); });
}

// "Width" and "Height" give the whole checkbox, box and text together; the
// box keeps its size whatever the value.
void SetWidth(CheckboxSection& s, const KeyValue& v) {
  // Comes before the value is converted, so even a line with an unusable width sets the box to its
  // fixed size.
  OnElement(s.element, [&](Control& box) { box.SetWidth(kBoxSize); });
  double width;
  if (!PlaceValue(v.text, &width)) return;
  OnElement(s.label, [&](Control& label) { label.SetWidth(width - kBoxSize); });
}

void SetHeight(CheckboxSection& s, const KeyValue& v) {
  OnElement(s.element, [&](Control& box) { box.SetHeight(kBoxSize); });
  double height;
  if (!PlaceValue(v.text, &height)) return;
  // The label stands beside the box and not below it, so it takes the full height with nothing
  // subtracted.
  OnElement(s.label, [&](Control& label) { label.SetHeight(height); });
}

// The fourth entry of "Caption" serves a value tagged for another system: SetCaption does not run
// then, but the label still takes over the current box's caption.
const KeyRule<CheckboxSection> kCheckboxKeys[] = {
    {"Caption", OsTagTest::kFirstChar, SetCaption, MirrorCaption},
    {"Enabled", OsTagTest::kNone, SetEnabled},
    {"Visible", OsTagTest::kNone, SetVisible},
    {"FontBold", OsTagTest::kNone, SetFontBold},
    {"SupportOS", OsTagTest::kNone, StoreSupportOS},
    {"Appearance", OsTagTest::kNone, SetAppearance},
    {"ToolTip", OsTagTest::kNone, SetToolTip},
    {"Left", OsTagTest::kNone, SetLeft},
    {"Top", OsTagTest::kNone, SetTop},
    {"Width", OsTagTest::kNone, SetWidth},
    {"Height", OsTagTest::kNone, SetHeight},
    {"CheckedMsgCaption", OsTagTest::kNone, StoreText<&CheckboxRecord::CheckedMsgCaption>},
    {"CheckedMsg", OsTagTest::kNone, StoreText<&CheckboxRecord::CheckedMsg>},
    {"UncheckedMsg", OsTagTest::kNone, StoreText<&CheckboxRecord::UncheckedMsg>},
};

// The record's single conditions, filled by their prefixed condition keys.
const SingleCondition<CheckboxRecord> kSingleConditions[] = {{"State1_", &CheckboxRecord::State1},
                                                             {"Run_", &CheckboxRecord::Run}};

}  // namespace

void CheckboxSectionRead(MenuReaderState& state, const std::string& line) {
  MenuRecords& records = state.target.records;
  MenuWindow& window = state.target.window;
  std::string key, value;
  if (records.g_CheckboxIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  // The box is looked up by the checkbox's number; the label exists once and is asked for with -1.
  CheckboxSection section{state.target,
                          window.Element(MenuControl::kCheckbox, records.g_CheckboxIndex),
                          window.Element(MenuControl::kCheckboxLabel, -1),
                          {records.g_CheckboxRecords, records.g_CheckboxIndex}};
  ApplyConditionedKey(kCheckboxKeys, kSingleConditions, section, &state.g_CheckboxRegSeq, key,
                      value, state.target.run.os);
}

// Shares both tables with CheckboxSectionRead, so the reported keys stay in step with those
// applied.
SectionKeys CheckboxSectionKeys() {
  return ConditionedSectionKeys(kCheckboxKeys, kSingleConditions);
}

}  // namespace cdmenu
