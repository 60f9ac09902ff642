// Windows path names as the headless machine compares them.
#pragma once

#include <string>

namespace cdmenu::headless {

// The folder part of a path ("C:\a\b.txt" -> "C:\a"), empty when none.
std::string ParentOf(const std::string& path);

// The form two paths that name the same place share: lower case, slashes as
// backslashes, no trailing backslash.
std::string FoldPath(const std::string& path);

}  // namespace cdmenu::headless
