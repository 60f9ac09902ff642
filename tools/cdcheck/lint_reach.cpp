#include "lint_reach.h"

#include <cmath>

namespace cdcheck {
namespace {

const Section* FindSection(const ConfigFile& file, const std::string& kind, int number) {
  for (const Section& section : file.sections) {
    if (section.kind == kind && section.number == number) return &section;
  }
  return nullptr;
}

std::string Twips(double value) { return std::to_string(std::lround(value)); }

}  // namespace

std::vector<LintFinding> UnreachedDialogs(const ConfigFile& file, const MenuReach& reach) {
  std::vector<LintFinding> findings;
  if (!reach.read) return findings;
  for (const Section& section : file.sections) {
    if (section.kind != "Dialog" || reach.dialogs.count(section.number)) continue;
    findings.push_back({file.name, section.line, Severity::kWarning,
                        "no OS code and board reach " + section.head +
                            ": an earlier dialog always fits first, or none of its systems, "
                            "boards and registry conditions can fit"});
  }
  return findings;
}

std::vector<LintFinding> NeverShownElements(const ConfigFile& file, const MenuReach& reach) {
  std::vector<LintFinding> findings;
  if (reach.dialogs.empty()) return findings;
  for (const Section& section : file.sections) {
    if (section.kind != "Button" && section.kind != "Label" && section.kind != "Picture" &&
        section.kind != "Checkbox") {
      continue;
    }
    if (reach.shown.count({section.kind, section.number})) continue;
    std::string why = section.kind == "Checkbox"
                          ? "its SupportOS or registry conditions fit no row"
                          : "it needs Visible=1 (or True), and its SupportOS, model list and "
                            "registry conditions must fit a row";
    findings.push_back({file.name, section.line, Severity::kWarning,
                        section.head + " never shows on any OS code and board: " + why});
  }
  return findings;
}

std::vector<LintFinding> ElementsOutsideClientArea(const ConfigFile& file, const MenuReach& reach) {
  std::vector<LintFinding> findings;
  std::set<std::pair<ElementId, int>> reported;
  for (const PlacedElement& p : reach.placed) {
    if (p.client_width <= 0 || p.client_height <= 0) continue;
    bool outside = p.left < 0 || p.top < 0 || p.left + p.width > p.client_width + 0.5 ||
                   p.top + p.height > p.client_height + 0.5;
    if (!outside || !reported.insert({p.element, p.dialog}).second) continue;
    const Section* element = FindSection(file, p.element.first, p.element.second);
    const Section* dialog = FindSection(file, "Dialog", p.dialog);
    if (!element || !dialog) continue;
    findings.push_back({file.name, element->line, Severity::kWarning,
                        element->head + " at " + Twips(p.left) + "," + Twips(p.top) + " size " +
                            Twips(p.width) + "x" + Twips(p.height) +
                            " twips reaches outside the client area of " + dialog->head + " (" +
                            Twips(p.client_width) + "x" + Twips(p.client_height) + " twips)"});
  }
  return findings;
}

}  // namespace cdcheck
