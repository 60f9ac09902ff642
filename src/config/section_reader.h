// What every section reader of the menu file does with one key line. The key
// is the text before the first "=", the value the text after it (neither is
// trimmed). The key is looked up exactly, letter case significant, in the
// kind's key table, in table order; the key's OS tag test then decides
// whether the line applies on this system, and the rule of the key receives
// the value without its tag. Condition keys ("RegAndOr" ... "RegPass") fill
// the record's Reg list at the kind's counter, prefixed ones ("State1_...")
// a single condition of the record. A record comes into being with the first
// line that stores into it. A value that does not convert or that a window
// element refuses is skipped, leaving the field or property as it was; a
// number out of range raises the overflow error (6) as it is skipped, which
// the menu file's reader logs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/config_line.h"
#include "config/reg_condition.h"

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

}  // namespace cdmenu
