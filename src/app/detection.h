// Whether an item's product is on this machine, as Windows itself tells it
// (drivers of present devices, Windows Installer products, Uninstall
// entries), rather than as the menu's own installed mark says.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/detect_keys.h"
#include "config/inf_file.h"
#include "platform/files.h"
#include "platform/installed_software.h"

namespace cdmenu {

enum class InstallState {
  kNoDevice,      // an INF item: no present device matches the package
  kNotInstalled,  // not on the machine
  kOlder,         // an older version is installed
  kInstalled,     // the same or a newer version is installed
  kUnknown,       // detection declared but not possible (the reason says why)
};

// "no device", "not installed", "older", "installed", "unknown".
const char* InstallStateText(InstallState state);

struct Detection {
  InstallState state = InstallState::kUnknown;
  std::string method;                    // "inf", "msi" or "uninstall"
  std::string installed_version;         // empty when none is installed or known
  std::string cd_version;                // the version the CD offers; empty when it names none
  std::vector<std::string> matched_ids;  // an INF item: the IDs of the devices that matched
  std::string reason;                    // kUnknown: why
};

// The tooltip's second line: "Installed 12.19.1.37 (CD 12.19.1.37)",
// "Update: installed 12.1.0.0, CD 12.19.1.37", "Not installed",
// "No device for this driver", "Installed state unknown".
std::string DetectionTip(const Detection& detection);

// The log record of a detection of item `id` (the section's name).
std::string DetectionRecord(const std::string& id, const DetectKeys& keys,
                            const Detection& detection);

// The architecture whose INF models sections apply on `machine`.
InfArch RunningArch(platform::InstalledSoftware& machine);

// Detects items one after another on one machine: each INF file is read
// once, and the devices, the Uninstall entries and each product asked for
// once per Detector.
class Detector {
 public:
  Detector(platform::FileSystem& files, platform::InstalledSoftware& machine, InfArch arch)
      : files_(files), machine_(machine), arch_(arch) {}

  // The state of an item with `keys` (keys.Any() is to be true): DetectInf
  // first, then DetectMsi, then DetectUninstall. Versions are compared as
  // four numbers, a driver's date breaking a tie; where several devices
  // match, the one whose driver is oldest (or missing) decides.
  Detection Detect(const DetectKeys& keys);

  // An item with `keys` will be detected: its INF file is read now, so that
  // the devices are listed once for all the items expected (the drivers of
  // the devices an INF read later names make a new listing).
  void Expect(const DetectKeys& keys);

  // The machine may have changed (a setup ran): the devices and Uninstall
  // entries are asked for again at the next detection; the CD's files are not.
  void ForgetMachine() {
    devices_read_ = false;
    uninstall_read_ = false;
  }

 private:
  Detection DetectInf(const std::string& path);
  Detection DetectMsi(const std::string& package_or_code, const std::string& version);
  Detection DetectUninstall(const std::string& name, const std::string& version);
  const std::optional<std::vector<platform::PresentDevice>>& Devices();
  const std::optional<InfDriver>& Inf(const std::string& path);

  platform::FileSystem& files_;
  platform::InstalledSoftware& machine_;
  InfArch arch_;
  std::map<std::string, std::optional<InfDriver>> infs_;  // path -> the file (nullopt: unreadable)
  std::set<std::string> wanted_ids_;                      // the IDs of the INF files read
  size_t ids_listed_ = 0;  // how many of them the device listing asked about
  bool devices_read_ = false;
  std::optional<std::vector<platform::PresentDevice>> devices_;
  bool uninstall_read_ = false;
  std::optional<std::vector<platform::UninstallEntry>> uninstall_;
};

}  // namespace cdmenu
