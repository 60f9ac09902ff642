// The menus each OS code and board may reach, worked out from the readers'
// records without a registry: a decision that rests on registry conditions
// may go either way, so the rows count both. Feeds the rules of lint_reach.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "lint_cd_folder.h"
#include "lint_config_file.h"
#include "lint_reach.h"
#include "lint_rules.h"

namespace cdcheck {

// The boards of the matrix: every model the CD's lists name, upper case,
// and "" for a board whose model is unknown.
std::vector<std::string> MatrixBoards(const std::vector<NamedModel>& models);

// For every menu file of `files` (by its name as the CD names it), what the
// rows of OS codes x `boards` may reach. Reads the menu files with the
// readers once per OS code.
std::map<std::string, MenuReach> PossibleReach(const CdFolder& cd,
                                               const std::vector<ConfigFile>& files,
                                               const std::vector<std::string>& boards);

// The outer size in twips of each dialog of a menu file, by dialog number
// (element 0 unused), as the reader stores Width and Height.
std::vector<std::pair<double, double>> DialogSizes(const CdFolder& cd, const ConfigFile& file);

// Runs the rules of lint_reach.h on every menu file of `files`.
void LintMenus(const CdFolder& cd, const std::vector<ConfigFile>& files, LintContext& context);

}  // namespace cdcheck
