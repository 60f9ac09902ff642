// What Windows says is installed: present devices and their driver keys
// through SetupAPI, the Uninstall keys of both registry views, and Windows
// Installer products through msi.dll. The libraries are loaded when first
// asked (setupapi.dll and msi.dll are not needed to start the menu).
#pragma once

#include "platform/installed_software.h"

namespace cdmenu::win32 {

class Win32InstalledSoftware : public platform::InstalledSoftware {
 public:
  bool WindowsIs64Bit() override;
  std::optional<std::vector<platform::PresentDevice>> PresentDevices(
      const platform::DriverWanted& wanted) override;
  std::optional<std::vector<platform::UninstallEntry>> UninstallEntries() override;
  std::optional<std::string> ProductVersion(const std::string& product_code) override;
  std::optional<platform::MsiPackageFacts> PackageFacts(const std::string& package) override;
};

}  // namespace cdmenu::win32
