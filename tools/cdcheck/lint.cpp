#include "lint.h"

#include <set>

#include "cd_platform.h"
#include "common/text.h"
#include "config/master_file.h"
#include "lint_cd_folder.h"
#include "lint_config_file.h"
#include "lint_menus.h"
#include "lint_rules.h"
#include "lint_text_files.h"
#include "lint_unreached.h"

namespace cdcheck {
namespace {

// The menu file of a CD without a master file: the executable's name, ".ini".
constexpr char kOwnNameMenuFile[] = "autorun.ini";
// Menu files the program reads in place of the chosen one on two boards.
constexpr const char* kBoardMenuFiles[] = {"TR2_64.ini", "TM6P_64.ini"};
constexpr char kLicenceFile[] = "licence.txt";

}  // namespace

int LintCd(const std::string& cd_folder, std::vector<LintFinding>* out) {
  std::vector<LintFinding> findings;
  headless::ForgetHostFiles();  // the CD may have changed since an earlier call
  CdFolder cd(cd_folder);
  if (!cd.FindFolder("")) {
    findings.push_back({cd_folder, 0, Severity::kError, "no such folder"});
    out->insert(out->end(), findings.begin(), findings.end());
    return 1;
  }
  std::vector<ConfigFile> files;
  std::vector<std::string> menu_names;
  std::optional<std::string> master = cd.ReadFile(cdmenu::kMasterFileName);
  if (master) {
    files.push_back(ScanConfigFile(cdmenu::kMasterFileName, *master, true));
    for (const Section& section : files.back().sections) {
      for (const KeyLine& key : section.keys) {
        if (section.kind == "Chipset" && key.key == "RUN") menu_names.push_back(key.value);
      }
    }
    for (const char* name : kBoardMenuFiles) {
      if (cd.FindFile(name)) menu_names.push_back(name);
    }
    LintContext licence{cd, {}, &findings, {}};
    LintTextLineEnds(kLicenceFile, cdmenu::kMasterFileName, files.back().header_line, licence);
    if (!cd.FindFile(kLicenceFile)) {
      findings.push_back({cdmenu::kMasterFileName, files.back().header_line, Severity::kError,
                          std::string("missing file ") + kLicenceFile +
                              ": the agreement cannot be shown, so the program ends after "
                              "choosing a chipset"});
    }
  } else if (cd.FindFile(kOwnNameMenuFile)) {
    menu_names.push_back(kOwnNameMenuFile);
  } else {
    findings.push_back({cdmenu::kMasterFileName, 0, Severity::kError,
                        std::string("missing: the CD has neither ") + cdmenu::kMasterFileName +
                            " nor " + kOwnNameMenuFile});
  }
  std::set<std::string> seen;
  for (const std::string& name : menu_names) {
    std::optional<std::string> path = cd.FindFile(name);
    if (!path || !seen.insert(*path).second) continue;
    std::optional<std::string> text = cd.ReadFile(name);
    if (text) files.push_back(ScanConfigFile(name, *text, false));
  }

  LintContext context{cd, {}, &findings, {}};
  // The first mention of each model: a CD whose every section names the same
  // board costs each model list one look at it, not one per section.
  std::vector<NamedModel> mentions;
  for (const ConfigFile& file : files) CollectModels(file, &mentions);
  std::set<std::string> named;
  for (NamedModel& mention : mentions) {
    if (named.insert(mention.model).second) context.models.push_back(std::move(mention));
  }
  for (const ConfigFile& file : files) LintConfigFile(file, context);
  LintMenus(cd, files, context);
  MarkUnreached(files, &findings);

  SortFindings(&findings);
  out->insert(out->end(), findings.begin(), findings.end());
  return HasError(findings) ? 1 : 0;
}

void PrintFindings(const std::vector<LintFinding>& findings, std::ostream& out) {
  for (const LintFinding& finding : findings) out << FormatFinding(finding) << "\n";
}

}  // namespace cdcheck
