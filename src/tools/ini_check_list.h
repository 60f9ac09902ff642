// The list of files to be checked (lstINI): entries are paths relative to the
// application root.
#pragma once

#include <string>
#include <vector>

namespace cdmenu {

// The full path of file `name` in `folder` (a folder with or without its
// trailing backslash, as a drive root has one).
std::string PathInFolder(const std::string& folder, const std::string& name);

// The entries that ">>" appends, in order, for the files `names` of `folder`:
// a file whose full path equals the root followed by an entry already listed
// (or appended just before it) adds nothing, and neither does a file outside
// the root, which no entry can name. Changes nothing itself.
std::vector<std::string> NewListEntries(const std::vector<std::string>& listed,
                                        const std::string& folder,
                                        const std::vector<std::string>& names,
                                        const std::string& app_root);

}  // namespace cdmenu
