// What Windows itself says is on the machine: the present devices and their
// drivers, the programs of the Uninstall keys, the Windows Installer
// products. Each call answers nullopt when the system cannot tell (a
// library or function it lacks), which is not the same as "none".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cdmenu::platform {

struct PresentDevice {
  // Hardware IDs, then compatible IDs, upper case.
  std::vector<std::string> ids;
  bool has_driver = false;         // the device has a driver key
  std::string driver_version;      // the driver key's DriverVersion
  std::string driver_date;         // DriverDate, "m-d-yyyy"
  std::string inf_path;            // InfPath ("oem12.inf")
  std::string matching_device_id;  // MatchingDeviceId
};

struct UninstallEntry {
  std::string display_name;
  std::string display_version;
};

struct MsiPackageFacts {
  std::string product_code;     // "{...}"
  std::string product_version;  // "1.2.3"
};

// Whether the driver of a device with these IDs (upper case) is asked about.
using DriverWanted = std::function<bool(const std::vector<std::string>& ids)>;

class InstalledSoftware {
 public:
  virtual ~InstalledSoftware() = default;
  // Whether Windows runs on x64 (also when this program is 32-bit): its
  // drivers are the amd64 ones.
  virtual bool WindowsIs64Bit() = 0;
  // The devices present now, with the driver values of each device whose
  // IDs `wanted` accepts (the others may come without them: has_driver
  // false), so that a machine of many devices is listed quickly.
  virtual std::optional<std::vector<PresentDevice>> PresentDevices(const DriverWanted& wanted) = 0;
  // Starts listing the present devices on a thread of its own and returns
  // at once; the next PresentDevices answers from that listing (waiting for
  // it while it is under way). Asked again before that listing was taken,
  // it has the devices listed once more after it, since the machine may
  // have changed meanwhile. A machine that lists at once does nothing.
  virtual void ListDevicesAhead() = 0;
  // Whether a listing started by ListDevicesAhead is still under way: a
  // PresentDevices now would wait for it.
  virtual bool ListingUnderWay() = 0;
  // The entries of the Uninstall keys of both registry views (64- and
  // 32-bit) that have a DisplayName.
  virtual std::optional<std::vector<UninstallEntry>> UninstallEntries() = 0;
  // The installed version of the product `product_code`: "" when it is not
  // installed.
  virtual std::optional<std::string> ProductVersion(const std::string& product_code) = 0;
  // The ProductCode and ProductVersion a package file holds; nullopt when
  // it cannot be read.
  virtual std::optional<MsiPackageFacts> PackageFacts(const std::string& package) = 0;
};

}  // namespace cdmenu::platform
