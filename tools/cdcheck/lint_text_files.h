// The rule on the text files the program shows as they are: the licence in
// the agreement window and a chipset's readme in Notepad.
#pragma once

#include <string>

#include "lint_rules.h"

namespace cdcheck {

// Warns at `file`:`line` when the text file `name` of the CD ends its lines
// with LF alone. Nothing for a missing file (reported elsewhere).
void LintTextLineEnds(const std::string& name, const std::string& file, int line, LintContext& c);

}  // namespace cdcheck
