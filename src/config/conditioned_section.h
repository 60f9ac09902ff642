// Key lines of the section kinds whose records carry conditions: a Reg list
// numbered by the kind's running counter, and single conditions that
// prefixed condition keys fill ("State1_RegKey" fills State1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/reg_condition.h"
#include "config/section_keys.h"
#include "config/section_reader.h"

namespace cdmenu {

// One single condition of a record and the prefix of its condition keys.
template <typename Record>
struct SingleCondition {
  const char* prefix;
  RegCondition Record::*condition;
};

// Applies one key line to `section`: the first rule of `rules` with that
// key; else a condition key into the record's Reg list, numbered through
// *counter; else a prefixed condition key into the first of `singles` with
// that prefix. A key none of them takes changes nothing.
template <typename Section, size_t NR, typename Record, size_t NS>
void ApplyConditionedKey(const KeyRule<Section> (&rules)[NR],
                         const SingleCondition<Record> (&singles)[NS], Section& section,
                         int16_t* counter, const std::string& key, const std::string& value,
                         const std::string& os) {
  if (ApplyKeyRule(rules, section, key, value, os)) return;
  if (StoreListConditionKey(section.record, counter, key, value, os)) return;
  for (const SingleCondition<Record>& single : singles) {
    if (StoreInlineConditionKey(section.record, single.prefix, single.condition, key, value, os)) {
      return;
    }
  }
}

// The keys ApplyConditionedKey takes with these tables.
template <typename Section, size_t NR, typename Record, size_t NS>
SectionKeys ConditionedSectionKeys(const KeyRule<Section> (&rules)[NR],
                                   const SingleCondition<Record> (&singles)[NS]) {
  SectionKeys known;
  known.keys = KeysOf(rules);
  known.condition_list = true;
  for (const SingleCondition<Record>& single : singles) {
    known.single_conditions.push_back(single.prefix);
  }
  return known;
}

}  // namespace cdmenu
