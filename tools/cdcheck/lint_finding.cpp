#include "lint_finding.h"

#include <algorithm>
#include <tuple>

namespace cdcheck {

std::string FormatFinding(const LintFinding& finding) {
  std::string place = finding.file;
  if (finding.line > 0) place += ":" + std::to_string(finding.line);
  // One finding, one line: line breaks inside a message (a head joined with
  // the next line by a lone LF) are shown escaped.
  std::string message;
  for (char c : finding.message) {
    message += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
  }
  return place + ": " + (finding.severity == Severity::kError ? "error" : "warning") + ": " +
         message;
}

void SortFindings(std::vector<LintFinding>* findings) {
  auto order = [](const LintFinding& f) {
    return std::make_tuple(f.file, f.line, f.severity == Severity::kError ? 0 : 1, f.message);
  };
  std::stable_sort(findings->begin(), findings->end(),
                   [&](const LintFinding& a, const LintFinding& b) { return order(a) < order(b); });
  findings->erase(
      std::unique(findings->begin(), findings->end(),
                  [&](const LintFinding& a, const LintFinding& b) { return order(a) == order(b); }),
      findings->end());
}

bool HasError(const std::vector<LintFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const LintFinding& f) { return f.severity == Severity::kError; });
}

}  // namespace cdcheck
