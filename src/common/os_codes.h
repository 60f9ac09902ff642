// The OS codes the operating-system identification gives, in the order of
// the desktop systems (WIN98 to WIN11), the server systems (WINNT to
// WIN2K22) and the code for any other system.
#pragma once

namespace cdmenu {

inline constexpr const char* kOsCodes[] = {
    "WIN98",   "WINME",     "WIN2K",   "WINXP",   "VISTA",   "WIN7",   "WIN8",
    "WIN8.1",  "WIN10",     "WIN11",   "WINNT",   "WINNET",  "WIN2K8", "WIN2K8R2",
    "WIN2K12", "WIN2K12R2", "WIN2K16", "WIN2K19", "WIN2K22", "UNKNOWN"};

}  // namespace cdmenu
