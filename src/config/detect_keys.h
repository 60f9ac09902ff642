// The keys of a button or picture that tell from Windows itself whether
// its product is installed (DetectInf, DetectMsi, DetectUninstall,
// DetectVersion).
#pragma once

#include <string>

namespace cdmenu {

struct DetectKeys {
  std::string Inf;        // DetectInf: full path of a driver package's INF on the CD
  std::string Msi;        // DetectMsi: full path of a package on the CD, or a product code {GUID}
  std::string Uninstall;  // DetectUninstall: the DisplayName of an Uninstall entry
  std::string Version;    // DetectVersion: what a product code or an Uninstall entry is held to

  // Whether the item declares a detection.
  bool Any() const { return !Inf.empty() || !Msi.empty() || !Uninstall.empty(); }
};

}  // namespace cdmenu
