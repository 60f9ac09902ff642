/*
 * Turns what the rows can reach of a menu into findings on the lines of its file. The four rules
 * are independent: each takes the parsed file and its MenuReach, changes neither and returns its
 * own list. Sections and reach are matched by kind and number. Where the reach is too empty to
 * judge by, the rules on dialogs and elements return nothing instead of reporting the whole file.
 */
#include "lint_reach.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace cdcheck {
namespace {

// The first section of that kind and number wins when the file repeats one; null when there is
// none.
const Section* FindSection(const ConfigFile& file, const std::string& kind, int number) {
  for (const Section& section : file.sections) {
    if (section.kind == kind && section.number == number) return &section;
  }
  return nullptr;
}

// Rounds to whole twips, so 599.6 is printed as 600.
std::string Twips(double value) { return std::to_string(std::lround(value)); }

}  // namespace

std::vector<LintFinding> UnreachedDialogs(const ConfigFile& file, const MenuReach& reach) {
  std::vector<LintFinding> findings;
  // If no row reads the menu, its dialogs are unreached for a reason that lies outside this file.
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
  // With no dialog reached, every element would count as never shown, so the rule stays silent.
  if (reach.dialogs.empty()) return findings;
  for (const Section& section : file.sections) {
    if (section.kind != "Button" && section.kind != "Label" && section.kind != "Picture" &&
        section.kind != "Checkbox") {
      continue;
    }
    if (reach.shown.count({section.kind, section.number})) continue;
    if (section.number > INT16_MAX) continue;  // past the count: reported as such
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
  // Per element, the first place outside a dialog and the other dialogs it
  // is outside of.
  std::map<ElementId, std::pair<PlacedElement, std::set<int>>> outside;
  for (const PlacedElement& p : reach.placed) {
    if (p.client_width <= 0 || p.client_height <= 0) continue;
    // The half twip on the right and bottom absorbs rounding in the sums. In a client width of
    // 4500, an element at 3000 that is 1500 wide fits, and one 1501 wide does not.
    if (p.left >= 0 && p.top >= 0 && p.left + p.width <= p.client_width + 0.5 &&
        p.top + p.height <= p.client_height + 0.5) {
      continue;
    }
    auto found = outside.find(p.element);
    if (found == outside.end()) found = outside.insert({p.element, {p, {}}}).first;
    // The lowest dialog number becomes the one the message describes, whatever the order of the
    // places; the set takes in each dialog once, however many rows placed the element there.
    if (p.dialog < found->second.first.dialog) found->second.first = p;
    found->second.second.insert(p.dialog);
  }
  std::vector<LintFinding> findings;
  for (const auto& [id, what] : outside) {
    const PlacedElement& p = what.first;
    const Section* element = FindSection(file, id.first, id.second);
    const Section* dialog = FindSection(file, "Dialog", p.dialog);
    // The message needs both heads, so a place whose element or dialog has no section in the file
    // is dropped.
    if (!element || !dialog) continue;
    std::string message = element->head + " at " + Twips(p.left) + "," + Twips(p.top) + " size " +
                          Twips(p.width) + "x" + Twips(p.height) +
                          " twips reaches outside the client area of " + dialog->head + " (" +
                          Twips(p.client_width) + "x" + Twips(p.client_height) + " twips)";
    // The set includes the dialog already named: {1, 3, 4} gives "and of 2 more dialogs".
    size_t others = what.second.size() - 1;
    if (others > 0) {
      message += " and of " + std::to_string(others) + " more dialog" + (others > 1 ? "s" : "");
    }
    findings.push_back({file.name, element->line, Severity::kWarning, message});
  }
  return findings;
}

std::vector<LintFinding> NumbersOutOfRange(const ConfigFile& file, const MenuReach& reach) {
  std::vector<LintFinding> findings;
  for (const Section& section : file.sections) {
    for (const KeyLine& key : section.keys) {
      // The readers noted line numbers, so a line refused on just one OS code is reported too, and
      // once only.
      if (!reach.out_of_range.count(key.line)) continue;
      findings.push_back({file.name, key.line, Severity::kError,
                          key.key + " in " + section.head + ": \"" + key.value +
                              "\" is out of range for the program, which ignores the line"});
    }
  }
  return findings;
}

}  // namespace cdcheck
