// The drive part of a path, as messages about a drive name it.
#pragma once

#include <string>

namespace cdmenu {

// "C:" for "C:\Temp\lan", "\\server\share" for "\\server\share\lan" (the
// whole path when it names no folder below the share); the path itself when
// it starts with neither.
std::string DriveOf(const std::string& path);

}  // namespace cdmenu
