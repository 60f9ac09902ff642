// Menu file text for tests that write whole menus: sections shown on every
// system the program tells apart.
#pragma once

#include <string>

namespace cdmenu::testing {

inline constexpr char kAllSystems[] =
    "SupportOS=WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
    "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN\r\n";

// A visible section for every system, with `keys` (lines ending in CR LF).
inline std::string SectionText(const std::string& head, const std::string& keys) {
  return "[" + head + "]\r\nVisible=1\r\n" + kAllSystems + keys;
}

}  // namespace cdmenu::testing
