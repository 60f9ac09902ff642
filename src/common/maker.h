// The maker's names the program uses everywhere: the OEM name that forms the
// titles and the single-instance event, and the registry key under
// HKEY_LOCAL_MACHINE that holds the board model, the log switch and the
// driver facts the menu files test.
#pragma once

namespace cdmenu {

inline constexpr char kOem[] = "QUENTARBIX";
inline constexpr char kMakerKey[] = "SOFTWARE\\QUENTARBIX";

}  // namespace cdmenu
