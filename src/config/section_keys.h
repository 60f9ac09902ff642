// The keys a section kind of the configuration files knows, taken from its
// reader's own key table: what the author's guide lists and checks against.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/config_line.h"
#include "config/section_reader.h"

namespace cdmenu {

// One key of a section kind and which of its values count as OS-tagged.
struct KnownKey {
  std::string key;
  OsTagTest tag;
};

// Everything a section kind's reader takes.
struct SectionKeys {
  std::vector<KnownKey> keys;   // the kind's own keys, in matching order
  bool condition_list = false;  // "RegAndOr" ... "RegPass" fill the record's Reg list
  // Prefixes of the record's single conditions ("State1_" for
  // "State1_RegAndOr" ... "State1_RegPass").
  std::vector<std::string> single_conditions;
};

// The keys of a reader's key table, in table order.
template <typename Section, size_t N>
std::vector<KnownKey> KeysOf(const KeyRule<Section> (&rules)[N]) {
  std::vector<KnownKey> keys;
  for (const KeyRule<Section>& rule : rules) keys.push_back({rule.key, rule.tag});
  return keys;
}

}  // namespace cdmenu
