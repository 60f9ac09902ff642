// cdcheck lint: every problem an author can make in a CD's configuration
// files, found without running anything.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "lint_finding.h"

namespace cdcheck {

// Lints the CD in the folder `cd_folder`: the master file "autorun_64.ini"
// (or, without it, "autorun.ini"), every menu file it names or the program
// may read instead, the files, pictures and documents they name, and the
// menus each OS code and board reach. Appends the findings to *out, sorted
// by file and line. Returns 1 when any is an error, else 0. Reads only.
int LintCd(const std::string& cd_folder, std::vector<LintFinding>* out);

// Writes one finding per line in the form FormatFinding gives.
void PrintFindings(const std::vector<LintFinding>& findings, std::ostream& out);

}  // namespace cdcheck
