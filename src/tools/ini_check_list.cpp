/*
 * Turns the names of files in one folder into list entries relative to the root, weighing each
 * candidate against what is listed and what was accepted earlier in the same call.
 */
#include "tools/ini_check_list.h"

#include <algorithm>

#include "common/text.h"

namespace cdmenu {

std::string PathInFolder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

std::vector<std::string> NewListEntries(const std::vector<std::string>& listed,
                                        const std::string& folder,
                                        const std::vector<std::string>& names,
                                        const std::string& app_root) {
  std::vector<std::string> all = listed;
  std::vector<std::string> added;
  for (const std::string& name : names) {
    const std::string full = PathInFolder(folder, name);
    // The length test keeps out the root itself, whose entry would be empty. With root "C:\CD\",
    // the path "C:\CD\sub\a.ini" passes and gives "sub\a.ini".
    bool under_root = full.size() > app_root.size() &&
                      ToUpper(full.substr(0, app_root.size())) == ToUpper(app_root);
    if (!under_root) continue;
    bool known = std::any_of(all.begin(), all.end(),
                             [&](const std::string& entry) { return app_root + entry == full; });
    if (known) continue;
    const std::string entry = full.substr(app_root.size());
    // Joins the compared entries, so later names are tested against it too.
    all.push_back(entry);
    added.push_back(entry);
  }
  return added;
}

}  // namespace cdmenu
