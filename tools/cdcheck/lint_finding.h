// One problem that cdcheck lint found in a CD's files, and the line form
// editors and CI logs understand: "file:line: error|warning|note: message".
#pragma once

#include <string>
#include <vector>

namespace cdcheck {

// A note tells what a CD does not offer (an item that cannot be installed
// unattended); it is no mistake and never fails the lint.
enum class Severity { kWarning, kError, kNote };

struct LintFinding {
  std::string file;  // relative to the CD folder, as the CD names it
  int line = 0;      // 1-based; 0 when the finding is about the file as a whole
  Severity severity = Severity::kWarning;
  std::string message;
};

// "file:line: error: message" ("file: ..." when the line is 0); "warning"
// and "note" likewise.
std::string FormatFinding(const LintFinding& finding);

// Sorts by file, then line, errors before warnings before notes on one
// line, then message; drops exact repeats.
void SortFindings(std::vector<LintFinding>* findings);

// True when any finding is an error.
bool HasError(const std::vector<LintFinding>& findings);

}  // namespace cdcheck
