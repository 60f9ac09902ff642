// The rules on one key line's value, and on a section's keys together.
#pragma once

#include "config/config_line.h"
#include "lint_rules.h"

namespace cdcheck {

// Checks the value of a known key by its value kind.
void LintValue(const ConfigFile& file, const Section& section, const KeyLine& key,
               cdmenu::OsTagTest tag, LintContext& c);

// Checks what a section's keys mean together (an action without its kind, a
// chipset without a menu file, an EXE item without its quiet form).
void LintSection(const ConfigFile& file, const Section& section, LintContext& c);

// The OS codes `list` admits for a section of `kind` (buttons take the
// WIN2K8 rule of their OS test), in the order of the OS code table.
std::vector<std::string> AdmittedOsCodes(const std::string& kind, const std::string& list);

}  // namespace cdcheck
