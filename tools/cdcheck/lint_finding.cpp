#include "lint_finding.h"

#include <algorithm>
#include <tuple>

namespace cdcheck {
namespace {

const char* SeverityWord(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kNote:
      return "note";
    case Severity::kWarning:
      break;
  }
  return "warning";
}

// Errors first, then warnings, then notes.
int Rank(Severity severity) {
  return severity == Severity::kError ? 0 : severity == Severity::kWarning ? 1 : 2;
}

}  // namespace

std::string FormatFinding(const LintFinding& finding) {
  std::string place = finding.file;
  if (finding.line > 0) place += ":" + std::to_string(finding.line);
  // One finding, one line: line breaks inside a message (a head joined with
  // the next line by a lone LF) are shown escaped.
  std::string message;
  for (char c : finding.message) {
    message += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
  }
  return place + ": " + SeverityWord(finding.severity) + ": " + message;
}

void SortFindings(std::vector<LintFinding>* findings) {
  auto order = [](const LintFinding& f) {
    return std::make_tuple(f.file, f.line, Rank(f.severity), f.message);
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
