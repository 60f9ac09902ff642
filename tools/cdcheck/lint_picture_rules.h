// The rules on a picture a key names: there, loading, shown without GDI+,
// and for a window icon, square.
#pragma once

#include <string>

#include "lint_rules.h"

namespace cdcheck {

// Checks the picture `name` that `key` of `section` names: an error when it
// is missing or does not load, a warning (with the command that converts
// it) when only GDI+ loads it, and for Icon= a warning when it is not square.
void LintPictureFile(const ConfigFile& file, const Section& section, const KeyLine& key,
                     const std::string& name, LintContext& c);

}  // namespace cdcheck
