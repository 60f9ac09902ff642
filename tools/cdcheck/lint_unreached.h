// Findings behind a section head of no known kind: the program stops at
// such a head ("Syntax error(s) in"), so what lint finds after it matters
// only once the head is fixed. Lint still checks those sections, and says so.
#pragma once

#include <vector>

#include "lint_config_file.h"
#include "lint_finding.h"

namespace cdcheck {

// Adds to each finding that stands in one of `files` after its first
// section head of no known kind that the program does not get there until
// that head is fixed. The head's own finding and findings on other files
// are left unchanged.
void MarkUnreached(const std::vector<ConfigFile>& files, std::vector<LintFinding>* findings);

}  // namespace cdcheck
