// What Windows says is installed: present devices and their driver keys
// through SetupAPI, the Uninstall keys of both registry views, and Windows
// Installer products through msi.dll. The libraries are loaded when first
// asked (setupapi.dll and msi.dll are not needed to start the menu). The
// devices can be listed on a thread of their own (ListDevicesAhead).
#pragma once

#include <memory>

#include "platform/installed_software.h"

namespace cdmenu::win32 {

class DeviceListing;
class DeviceListingAhead;

class Win32InstalledSoftware : public platform::InstalledSoftware {
 public:
  Win32InstalledSoftware();
  ~Win32InstalledSoftware() override;  // waits for a listing under way
  bool WindowsIs64Bit() override;
  std::optional<std::vector<platform::PresentDevice>> PresentDevices(
      const platform::DriverWanted& wanted) override;
  void ListDevicesAhead() override;
  bool ListingUnderWay() override;
  std::optional<std::vector<platform::UninstallEntry>> UninstallEntries() override;
  std::optional<std::string> ProductVersion(const std::string& product_code) override;
  std::optional<platform::MsiPackageFacts> PackageFacts(const std::string& package) override;

 private:
  std::unique_ptr<DeviceListingAhead> ahead_;  // a listing on its thread, not yet taken
  bool again_ = false;                         // asked for again while ahead_ was there
  // The listing answered from last: destroyed by the next listing's thread.
  std::unique_ptr<DeviceListing> kept_;
};

}  // namespace cdmenu::win32
