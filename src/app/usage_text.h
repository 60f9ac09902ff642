// The text of /? and /help.
#pragma once

#include <string>

namespace cdmenu {

// Every switch, the exit codes and an example; lines end in CR LF.
std::string UsageText();

}  // namespace cdmenu
