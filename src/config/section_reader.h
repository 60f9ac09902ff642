// What every section reader of the menu file does with one key line. The key
// is the text before the first "=", the value the text after it (neither is
// trimmed). The key is looked up exactly, letter case significant, in the
// kind's key table, in table order; the key's OS tag test then decides
// whether the line applies on this system, and the rule of the key receives
// the value without its tag. Condition keys ("RegAndOr" ... "RegPass") fill
// the record's Reg list at the kind's counter, prefixed ones ("State1_...")
// a single condition of the record. A record comes into being with the first
// line that stores into it. Nothing is reported: a value that does not
// convert or that a window element refuses is skipped, leaving the field or
// property as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/run_error.h"
#include "common/text.h"
#include "config/config_line.h"
#include "config/reg_condition.h"
#include "platform/window_model.h"

namespace cdmenu {

// A value as a key's rule receives it.
struct KeyValue {
  std::string text;  // after an OS tag for this system: the text after its first "]"
  bool tagged;       // the value carried such a tag
};

// One key of a section kind. `on_other_system`, when given, runs in place of
// `apply` when the value is tagged for another system.
template <typename Section>
struct KeyRule {
  using Apply = void (*)(Section& section, const KeyValue& value);
  using Dropped = void (*)(Section& section);
  constexpr KeyRule(const char* key, OsTagTest tag, Apply apply, Dropped on_other_system = nullptr)
      : key(key), tag(tag), apply(apply), on_other_system(on_other_system) {}
  const char* key;
  OsTagTest tag;
  Apply apply;
  Dropped on_other_system;
};

// Record number `count` of a kind's array, the record the current section
// fills. Get() first grows the array to end exactly at it, keeping the
// records before; so only a line that stores creates the record.
template <typename Record>
class SectionRecord {
 public:
  SectionRecord(std::vector<Record>& records, int16_t count) : records_(records), count_(count) {}
  Record& Get() {
    size_t index = static_cast<size_t>(count_);
    if (records_.size() <= index) records_.resize(index + 1);
    return records_[index];
  }

 private:
  std::vector<Record>& records_;
  int16_t count_;
};

// Applies the first rule of `rules` whose key is `key`, with the running OS
// code `os`. Returns false, changing nothing, when no rule has that key.
template <typename Section, size_t N>
bool ApplyKeyRule(const KeyRule<Section> (&rules)[N], Section& section, const std::string& key,
                  const std::string& value, const std::string& os) {
  for (const KeyRule<Section>& rule : rules) {
    if (key != rule.key) continue;
    std::string used;
    if (ApplyOsTag(value, os, rule.tag, &used)) {
      rule.apply(section, KeyValue{used, used.size() != value.size()});
    } else if (rule.on_other_system) {
      rule.on_other_system(section);
    }
    return true;
  }
  return false;
}

// True when `key` is one of the seven condition keys.
bool IsConditionKey(const std::string& key);
// True when a condition key's value applies on `os` (its tag test is "[" anywhere).
bool ConditionValueApplies(const std::string& value, const std::string& os);
// The counter step of a condition key whose value is for another system:
// "RegAndOr" still opens the next condition; other keys change nothing.
void SkipConditionValue(int16_t* counter, const std::string& key, const std::string& value,
                        const std::string& os);
// Files a condition key (without prefix) into one single condition, whose
// field a repeated key overwrites; "RegPass" text that is no boolean leaves
// the field as it was.
void StoreSingleConditionKey(RegCondition* condition, const std::string& key,
                             const std::string& value, const std::string& os);

// Files a condition key into the record's Reg list, the "RegAndOr" keys
// numbering the conditions through *counter. False, nothing changed, for
// any other key.
template <typename Record>
bool StoreListConditionKey(SectionRecord<Record>& record, int16_t* counter, const std::string& key,
                           const std::string& value, const std::string& os) {
  if (!IsConditionKey(key)) return false;
  if (ConditionValueApplies(value, os)) {
    StoreRegConditionKey(&record.Get().Reg, counter, key, value, os);
  } else {
    SkipConditionValue(counter, key, value, os);
  }
  return true;
}

// Files `prefix` + a condition key ("State1_RegKey") into the record's single
// condition `condition`. False, nothing changed, for any other key.
template <typename Record>
bool StoreInlineConditionKey(SectionRecord<Record>& record, const std::string& prefix,
                             RegCondition Record::*condition, const std::string& key,
                             const std::string& value, const std::string& os) {
  if (key.compare(0, prefix.size(), prefix) != 0 || !IsConditionKey(key.substr(prefix.size()))) {
    return false;
  }
  if (ConditionValueApplies(value, os)) {
    StoreSingleConditionKey(&(record.Get().*condition), key.substr(prefix.size()), value, os);
  }
  return true;
}

// Runs one step on a window element; a missing element, or a value that the
// element refuses (RunError), skips the step.
template <typename Step>
void OnElement(platform::Control* element, Step step) {
  if (element == nullptr) return;
  try {
    step(*element);
  } catch (const RunError&) {
  }
}

// A position or size: the value's leading number ("2 880" reads 2880, "12px"
// 12), single precision, in the window's current unit. False, *out
// unchanged, when the number does not fit single precision.
bool PlaceValue(const std::string& value, double* out);
// The leading number rounded to a 16-bit integer, halves to even; false,
// *out unchanged, outside -32768 to 32767.
bool RoundedLeadingNumber(const std::string& value, int16_t* out);
// A whole-value number rounded to 16 or 32 bits; false, *out unchanged, for
// text that is not a number or a number out of range.
bool WholeNumber(const std::string& value, int16_t* out);
bool WholeNumber(const std::string& value, int32_t* out);
// A switch that reads numbers only: true when the leading number is not 0
// (so "True" reads false).
bool NumberSwitch(const std::string& value);
// "explorer " followed by the drive of the program's folder ("explorer D:").
std::string ExplorerOnProgramDrive(MainForm& main);
// Loads the image of the file root + `value` into the element's picture; a
// file that is missing or not an image leaves the picture as it was.
void LoadElementPicture(MainForm& main, platform::Control* element, const std::string& value);

// Rules shared by kinds whose Section has `main`, `element` and `record`.
template <auto Field, typename Section>
void StoreText(Section& section, const KeyValue& value) {
  section.record.Get().*Field = value.text;
}
template <auto Field, typename Section>
void StorePath(Section& section, const KeyValue& value) {
  section.record.Get().*Field = section.main.g_strAppRoot + value.text;
}
// "SupportOS": the element's tag, then the record (also when the tag failed).
template <typename Section>
void StoreSupportOS(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](platform::Control& c) { c.SetTag(value.text); });
  section.record.Get().SupportOS = value.text;
}
template <typename Section>
void ElementCaption(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](platform::Control& c) { c.SetCaption(value.text); });
}
template <typename Section>
void ElementEnabled(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](platform::Control& c) { c.SetEnabled(SwitchValue(value.text)); });
}
template <typename Section>
void ElementVisible(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](platform::Control& c) { c.SetVisible(SwitchValue(value.text)); });
}
template <typename Section>
void ElementToolTip(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](platform::Control& c) { c.SetToolTip(value.text); });
}
template <void (platform::Control::*Setter)(double), typename Section>
void ElementPlace(Section& section, const KeyValue& value) {
  double place;
  if (!PlaceValue(value.text, &place)) return;
  OnElement(section.element, [&](platform::Control& c) { (c.*Setter)(place); });
}
template <typename Section>
void ElementAppearance(Section& section, const KeyValue& value) {
  int16_t style;
  if (!RoundedLeadingNumber(value.text, &style)) return;
  OnElement(section.element, [&](platform::Control& c) { c.SetAppearance(style); });
}
template <typename Section>
void ElementAutoSize(Section& section, const KeyValue& value) {
  OnElement(section.element,
            [&](platform::Control& c) { c.SetAutoSize(NumberSwitch(value.text)); });
}

}  // namespace cdmenu
