/*
 * Decides in steps and stops at the first that settles the matter: a name that starts with a brace
 * is a product code, a file must be on the CD, and it must then read as a package.
 */
#include "lint_package_rules.h"

#include "msi_package.h"

namespace cdcheck {

void LintDetectPackage(const ConfigFile& file, const Section& section, const KeyLine& key,
                       const std::string& name, LintContext& c) {
  if (!name.empty() && name[0] == '{') return;  // a product code
  const std::string where = " (" + key.key + " in " + SectionName(section) + ")";
  std::optional<std::string> path = c.cd.FindFile(name);
  if (!path) {
    c.Add(file.name, key.line, Severity::kError, "missing file " + name + where);
    return;
  }
  // Where packages cannot be read, the check ends with the file's presence.
  if (!CanReadMsiPackages()) return;
  std::string problem;
  if (!ReadMsiPackage(*path, &problem)) {
    c.Add(file.name, key.line, Severity::kError,
          name + " cannot be read as a Windows Installer package: " + problem +
              "; the state would always be unknown" + where);
  }
}

}  // namespace cdcheck
