// A machine described by its registry alone, as a .reg file gives it to
// cdcheck: devices are the keys under SYSTEM\CurrentControlSet\Enum with a
// HardwareID (and CompatibleIDs) value, their driver the class key named by
// their Driver value; programs are the Uninstall entries (both views);
// a Windows Installer product is the Uninstall entry named by its product
// code. Packages on a CD are not read here (PackageFacts: nullopt); a
// reader of package files (cdcheck's, with libmsi) overrides PackageFacts.
#pragma once

#include "platform/installed_software.h"
#include "platform/registry.h"

namespace cdmenu {

class RegistryInstalledSoftware : public platform::InstalledSoftware {
 public:
  RegistryInstalledSoftware(platform::Registry& registry, bool windows_64_bit)
      : registry_(registry), windows_64_bit_(windows_64_bit) {}

  bool WindowsIs64Bit() override { return windows_64_bit_; }
  // Every device with its driver values (`wanted` is not needed: the
  // machine file is read in memory).
  std::optional<std::vector<platform::PresentDevice>> PresentDevices(
      const platform::DriverWanted& wanted) override;
  void ListDevicesAhead() override {}  // the machine file is read at once
  bool ListingUnderWay() override { return false; }
  std::optional<std::vector<platform::UninstallEntry>> UninstallEntries() override;
  std::optional<std::string> ProductVersion(const std::string& product_code) override;
  std::optional<platform::MsiPackageFacts> PackageFacts(const std::string&) override {
    return std::nullopt;
  }

 private:
  platform::Registry& registry_;
  bool windows_64_bit_;
};

}  // namespace cdmenu
