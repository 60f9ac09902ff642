// The rule on a DetectMsi package: on the CD and readable, with a
// ProductCode the installed product can be found by.
#pragma once

#include <string>

#include "lint_rules.h"

namespace cdcheck {

// Checks the package `name` that `key` of `section` names (a product code
// "{GUID}" names none and is not checked): an error when it is missing,
// is no package, or has no ProductCode.
void LintDetectPackage(const ConfigFile& file, const Section& section, const KeyLine& key,
                       const std::string& name, LintContext& c);

}  // namespace cdcheck
