// What a headless machine has installed: devices, Uninstall entries and
// Windows Installer products set by the test or by cdcheck's machine file.
// A field left unset (nullopt) is a system that cannot tell.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/installed_software.h"

namespace cdmenu::headless {

class InstalledSoftware : public platform::InstalledSoftware {
 public:
  std::optional<std::vector<platform::PresentDevice>> devices =
      std::vector<platform::PresentDevice>{};
  std::optional<std::vector<platform::UninstallEntry>> uninstall =
      std::vector<platform::UninstallEntry>{};
  bool installer_available = true;
  std::map<std::string, std::string> products;                // product code -> version
  std::map<std::string, platform::MsiPackageFacts> packages;  // package path -> its facts
  int device_listings = 0;                                    // PresentDevices calls
  // The devices whose driver the last listing asked about (`wanted`).
  std::vector<std::vector<std::string>> driver_asked;

  int listings_ahead = 0;  // ListDevicesAhead calls
  // How many ListingUnderWay calls after each ListDevicesAhead answer that
  // the listing is still under way.
  int ahead_busy_looks = 0;

  bool windows_64_bit = true;

  bool WindowsIs64Bit() override { return windows_64_bit; }
  // Every device keeps its driver values, whatever `wanted` says.
  std::optional<std::vector<platform::PresentDevice>> PresentDevices(
      const platform::DriverWanted& wanted) override {
    ++device_listings;
    driver_asked.clear();
    if (devices) {
      for (const platform::PresentDevice& device : *devices) {
        if (wanted(device.ids)) driver_asked.push_back(device.ids);
      }
    }
    return devices;
  }
  void ListDevicesAhead() override {
    ++listings_ahead;
    busy_looks_left_ = ahead_busy_looks;
  }
  bool ListingUnderWay() override {
    if (busy_looks_left_ == 0) return false;
    --busy_looks_left_;
    return true;
  }
  std::optional<std::vector<platform::UninstallEntry>> UninstallEntries() override {
    return uninstall;
  }
  std::optional<std::string> ProductVersion(const std::string& code) override {
    if (!installer_available) return std::nullopt;
    auto it = products.find(code);
    return it == products.end() ? std::string() : it->second;
  }
  std::optional<platform::MsiPackageFacts> PackageFacts(const std::string& package) override {
    if (!installer_available) return std::nullopt;
    auto it = packages.find(package);
    if (it == packages.end()) return std::nullopt;
    return it->second;
  }

 private:
  int busy_looks_left_ = 0;
};

}  // namespace cdmenu::headless
