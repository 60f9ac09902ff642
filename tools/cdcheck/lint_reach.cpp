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

std::vector<LintFinding> ElementsOutsideClientArea(
    const ConfigFile& file, const MenuReach& reach,
    const std::vector<std::pair<double, double>>& dialog_sizes) {
  std::vector<LintFinding> findings;
  std::set<std::pair<ElementId, int>> reported;
  for (const PlacedElement& placed : reach.placed) {
    if (placed.dialog < 0 || static_cast<size_t>(placed.dialog) >= dialog_sizes.size()) continue;
    auto [outer_width, outer_height] = dialog_sizes[placed.dialog];
    if (outer_width <= 0 || outer_height <= 0) continue;
    double inner_width = outer_width - kFrameWidthTwips;
    double inner_height = outer_height - kFrameHeightTwips;
    bool outside = placed.left < 0 || placed.top < 0 ||
                   placed.left + placed.width > inner_width + 0.5 ||
                   placed.top + placed.height > inner_height + 0.5;
    if (!outside || !reported.insert({placed.element, placed.dialog}).second) continue;
    const Section* element = FindSection(file, placed.element.first, placed.element.second);
    const Section* dialog = FindSection(file, "Dialog", placed.dialog);
    if (!element || !dialog) continue;
    findings.push_back({file.name, element->line, Severity::kWarning,
                        element->head + " at " + Twips(placed.left) + "," + Twips(placed.top) +
                            " size " + Twips(placed.width) + "x" + Twips(placed.height) +
                            " twips reaches outside the client area of " + dialog->head + " (" +
                            Twips(inner_width) + "x" + Twips(inner_height) +
                            " twips inside its Width " + Twips(outer_width) + " and Height " +
                            Twips(outer_height) + ")"});
  }
  return findings;
}

}  // namespace cdcheck
