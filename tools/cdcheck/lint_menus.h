// The menus each OS code and board reach, for the rules of lint_reach.h:
// the rows of the engine's matrix (the program's own start-up) over an empty
// registry and over one where every condition's subkey exists, and beside
// them the reach worked out from the readers' records, in which a decision
// that rests on registry conditions goes both ways (so conditions that mix
// AND and OR cannot hide a dialog or element either).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cd_platform.h"
#include "lint_cd_folder.h"
#include "lint_config_file.h"
#include "lint_reach.h"
#include "lint_rules.h"
#include "matrix.h"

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

// Adds what the rows of the engine's matrix (autorun.exe's own start-up)
// reached to `reach`, by menu file: the dialogs chosen, the elements shown
// and their places in the dialog's client area.
void AddMatrixReach(const CdFolder& cd, const std::vector<ConfigFile>& files, const Matrix& matrix,
                    std::map<std::string, MenuReach>* reach);

// A registry in which every subkey the CD's registry conditions search for
// exists (under its key and hive): the other end from an empty registry.
Registry RegistryWithEveryCondition(const std::vector<ConfigFile>& files);

// Runs the rules of lint_reach.h on every menu file of `files`.
void LintMenus(const CdFolder& cd, const std::vector<ConfigFile>& files, LintContext& context);

}  // namespace cdcheck
