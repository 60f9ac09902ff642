/*
 * Resolves the checkbox's keys separately for WIN7 and WIN8, since an OS tag can give a line to
 * one system and not to the other. Systems where the tick acts but the logon program is left out
 * are collected first, so both end up in one finding, placed on the Run_RegValue line.
 */
#include "lint_logon_rules.h"

#include "app/checkbox_switch.h"
#include "lint_value_rules.h"

namespace cdcheck {
namespace {

// The value `name` holds in `section` on `os` after the OS tag rule of its
// key: the last line that applies there; empty when none does.
std::string ValueOn(const Section& section, const std::string& name, const std::string& os) {
  cdmenu::OsTagTest test = cdmenu::OsTagTest::kNone;
  // A name the table does not list keeps kNone as its test.
  for (const cdmenu::KnownKey& known : AllKeysOfKind(section.kind)) {
    if (known.key == name) test = known.tag;
  }
  std::string value;
  for (const KeyLine& key : section.keys) {
    std::string used;
    if (key.key == name && cdmenu::ApplyOsTag(key.value, os, test, &used)) value = used;
  }
  return value;
}

}  // namespace

void LintLogonCheckbox(const ConfigFile& file, const Section& section, LintContext& c) {
  if (section.kind != "Checkbox") return;
  const KeyLine* program_line = nullptr;
  std::string support;
  for (const KeyLine& key : section.keys) {
    // The last Run_RegValue line gives the finding its place, whatever its OS tag; the value
    // itself is resolved per system below.
    if (key.key == "Run_RegValue") program_line = &key;
    if (key.key == "SupportOS") support = key.value;
  }
  if (!program_line) return;
  std::string systems, program;
  for (const std::string& os : AdmittedOsCodes(section.kind, support)) {
    if (os != "WIN7" && os != "WIN8") continue;
    if (ValueOn(section, "State1_RegKey", os).empty() ||
        ValueOn(section, "State1_RegSubkey", os).empty()) {
      continue;  // the box does nothing at all when clicked
    }
    const std::string value = ValueOn(section, "Run_RegValue", os);
    // Nothing to report where no program is named, where it is the one the scheduled task starts,
    // or where a hive is given.
    if (value.empty() || value == cdmenu::kLogonTaskProgram ||
        !ValueOn(section, "Run_RegHkey", os).empty()) {
      continue;
    }
    // With both systems affected this builds "WIN7 and WIN8".
    systems += (systems.empty() ? "" : " and ") + os;
    program = value;
  }
  if (systems.empty()) return;
  c.Add(file.name, program_line->line, Severity::kWarning,
        "Run_RegValue in " + SectionName(section) + ": on " + systems + " a tick starts " +
            program + " at no logon: without Run_RegHkey these systems make a scheduled task for " +
            cdmenu::kLogonTaskProgram +
            " only; give Run_RegHkey (such as &H80000002) to use the Run key there too");
}

}  // namespace cdcheck
