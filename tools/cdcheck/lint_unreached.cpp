/*
 * Finds the first section of each file that has an empty kind and adds a remark to the findings on
 * later lines of that file. Findings and files are matched by file name, so both must spell it
 * alike.
 */
#include "lint_unreached.h"

#include <map>

namespace cdcheck {

void MarkUnreached(const std::vector<ConfigFile>& files, std::vector<LintFinding>* findings) {
  std::map<std::string, const Section*> stops;  // by file name: the first head of no kind
  for (const ConfigFile& file : files) {
    for (const Section& section : file.sections) {
      if (section.kind.empty()) {
        stops.emplace(file.name, &section);
        break;
      }
    }
  }
  for (LintFinding& finding : *findings) {
    auto stop = stops.find(finding.file);
    if (stop == stops.end() || finding.line <= stop->second->line) continue;
    finding.message += " (not reached until the section head " + stop->second->head + " at line " +
                       std::to_string(stop->second->line) + " is fixed)";
  }
}

}  // namespace cdcheck
