// The rules that need the matrix of OS codes x boards, over plain data: which
// dialogs of a menu file some row reaches, which elements some row shows,
// and where the shown elements lie in the dialog that shows them.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lint_config_file.h"
#include "lint_finding.h"

namespace cdcheck {

// An element of a menu file: its kind word and its number among the
// sections of that kind ("Button", 3).
using ElementId = std::pair<std::string, int>;

// An element shown on a dialog, with its place and the dialog's client
// (inner) size, in twips.
struct PlacedElement {
  ElementId element;
  int dialog = 0;
  double left = 0, top = 0, width = 0, height = 0;
  double client_width = 0, client_height = 0;
};

// What the rows of the matrix did with one menu file.
struct MenuReach {
  bool read = false;          // some row read the file
  std::set<int> dialogs;      // dialog numbers some row chose
  std::set<ElementId> shown;  // elements some row showed
  std::vector<PlacedElement> placed;
  std::set<int> out_of_range;  // lines whose number the readers refused as out of range
};

// One warning per dialog section of `file` no row chose. Nothing when no row
// read the file.
std::vector<LintFinding> UnreachedDialogs(const ConfigFile& file, const MenuReach& reach);

// One warning per button, label, picture or checkbox section no row showed
// (nothing when no row chose a dialog of the file).
std::vector<LintFinding> NeverShownElements(const ConfigFile& file, const MenuReach& reach);

// One warning per element and dialog where a shown element reaches outside
// the dialog's client area (a client size of 0 is not checked).
std::vector<LintFinding> ElementsOutsideClientArea(const ConfigFile& file, const MenuReach& reach);

// One error per key line whose number the readers refused as out of range:
// the program ignores the line, and its log says so.
std::vector<LintFinding> NumbersOutOfRange(const ConfigFile& file, const MenuReach& reach);

}  // namespace cdcheck
