/*
 * Finds out whether an item's product is on the machine, how its version stands against the CD's,
 * and words the result for the tooltip and the log. Detect takes one of three routes by the first
 * key that is filled; each gathers the installed and the offered version, and Compared gives the
 * verdict where both sides are to be weighed. The Detector keeps INF files, devices and Uninstall
 * entries between calls, and ForgetMachine drops the last two. Calling Expect for the items before
 * the first Detect lets one device listing serve them all.
 */
#include "app/detection.h"

#include <set>

#include "common/file_text.h"
#include "common/text.h"
#include "config/driver_version.h"

namespace cdmenu {
namespace {

// The state is left at the struct's default, kUnknown. Versions and ids gathered so far are not
// carried over, since this starts a fresh Detection.
Detection Unknown(const std::string& method, const std::string& reason) {
  Detection detection;
  detection.method = method;
  detection.reason = reason;
  return detection;
}

// The state of `installed` against `offered`; kUnknown when either is no
// version (the reason names it).
Detection Compared(Detection detection, uint32_t installed_date = 0, uint32_t offered_date = 0) {
  // The order of the tests matters: nothing installed is answered first, even when the CD names no
  // version either. Callers must therefore not pass an empty installed version for a product that
  // is present.
  if (detection.installed_version.empty()) {
    detection.state = InstallState::kNotInstalled;
    return detection;
  }
  if (detection.cd_version.empty()) {
    detection.state = InstallState::kInstalled;  // any version will do
    return detection;
  }
  VersionNumbers installed{}, offered{};
  if (!ParseVersion(detection.installed_version, &installed)) {
    detection.state = InstallState::kUnknown;
    detection.reason = "installed version \"" + detection.installed_version + "\" is no version";
    return detection;
  }
  if (!ParseVersion(detection.cd_version, &offered)) {
    detection.state = InstallState::kUnknown;
    detection.reason = "version \"" + detection.cd_version + "\" is no version";
    return detection;
  }
  detection.state = CompareDrivers(installed, installed_date, offered, offered_date) < 0
                        ? InstallState::kOlder
                        : InstallState::kInstalled;
  return detection;
}

// Tells a product code from the path of a package by its opening brace alone.
bool IsProductCode(const std::string& text) { return !text.empty() && text.front() == '{'; }

}  // namespace

const char* InstallStateText(InstallState state) {
  switch (state) {
    case InstallState::kNoDevice:
      return "no device";
    case InstallState::kNotInstalled:
      return "not installed";
    case InstallState::kOlder:
      return "older";
    case InstallState::kInstalled:
      return "installed";
    case InstallState::kUnknown:
      return "unknown";
  }
  return "unknown";
}

std::string DetectionTip(const Detection& d) {
  // Left empty when the CD names no version, so that the texts below drop that part instead of
  // showing a bare "CD".
  const std::string cd = d.cd_version.empty() ? std::string() : "CD " + d.cd_version;
  switch (d.state) {
    case InstallState::kNoDevice:
      return "No device for this driver";
    case InstallState::kNotInstalled:
      return cd.empty() ? "Not installed" : "Not installed (" + cd + ")";
    case InstallState::kOlder:
      return "Update: installed " + d.installed_version + ", " + cd;
    case InstallState::kInstalled:
      return "Installed " + d.installed_version + (cd.empty() ? "" : " (" + cd + ")");
    case InstallState::kUnknown:
      break;
  }
  return "Installed state unknown";
}

std::string DetectionRecord(const std::string& id, const DetectKeys& keys, const Detection& d) {
  // Any method other than "inf" and "msi", the empty one included, shows the Uninstall key.
  const std::string& what = d.method == "inf"   ? keys.Inf
                            : d.method == "msi" ? keys.Msi
                                                : keys.Uninstall;
  std::string record = "Detect " + id + " (" + d.method + " " + what + "):";
  if (!d.matched_ids.empty()) {
    record += " ids";
    for (size_t i = 0; i < d.matched_ids.size(); ++i) {
      record += (i ? ", " : " ") + d.matched_ids[i];
    }
    record += ";";
  }
  record += " installed " + (d.installed_version.empty() ? "-" : d.installed_version) + ", CD " +
            (d.cd_version.empty() ? "-" : d.cd_version) + " -> " + InstallStateText(d.state);
  if (!d.reason.empty()) record += " (" + d.reason + ")";
  return record;
}

InfArch RunningArch(platform::InstalledSoftware& machine) {
  return machine.WindowsIs64Bit() ? InfArch::kAmd64 : InfArch::kX86;
}

Detection Detector::Detect(const DetectKeys& keys) {
  // The first filled key decides alone: if its route ends in kUnknown, the other keys are not
  // tried. An INF brings its own version, so keys.Version is not used for it.
  if (!keys.Inf.empty()) return DetectInf(keys.Inf);
  if (!keys.Msi.empty()) return DetectMsi(keys.Msi, keys.Version);
  if (!keys.Uninstall.empty()) return DetectUninstall(keys.Uninstall, keys.Version);
  return Unknown("", "no detection declared");
}

void Detector::Expect(const DetectKeys& keys) {
  // Called for its side effect: the file is cached and its ids join wanted_ids_ before the devices
  // are listed.
  if (!keys.Inf.empty()) Inf(keys.Inf);
}

const std::optional<std::vector<platform::PresentDevice>>& Detector::Devices() {
  // wanted_ids_ only ever grows, so a different size means ids the last listing did not ask about.
  // With 40 ids listed and an INF that adds 5 new ones, 45 differs from 40 and the devices are
  // listed again; an INF with no new id causes no new listing.
  if (!devices_read_ || ids_listed_ != wanted_ids_.size()) {
    devices_ = machine_.PresentDevices([this](const std::vector<std::string>& ids) {
      for (const std::string& id : ids) {
        // Only the device's id is raised here, so the match relies on the INF's ids being in upper
        // case.
        if (wanted_ids_.count(ToUpper(id))) return true;
      }
      return false;
    });
    devices_read_ = true;
    ids_listed_ = wanted_ids_.size();
  }
  return devices_;
}

const std::optional<InfDriver>& Detector::Inf(const std::string& path) {
  auto cached = infs_.find(path);
  if (cached == infs_.end()) {
    std::string text;
    std::optional<InfDriver> driver;
    // A file that cannot be read is cached too, as nullopt, and is not tried again by this
    // Detector.
    if (ReadFileText(files_, path, &text) == platform::OpenResult::kOk) {
      driver = ReadInf(text, arch_);
    }
    // The ids must be copied out before `driver` is moved into the map on the next line.
    if (driver) wanted_ids_.insert(driver->ids.begin(), driver->ids.end());
    cached = infs_.emplace(path, std::move(driver)).first;
  }
  // The reference stays good when later files are added, as std::map does not move its elements.
  return cached->second;
}

Detection Detector::DetectInf(const std::string& path) {
  // Must run before Devices(), because it adds this file's ids to those the listing asks about.
  const std::optional<InfDriver>& read = Inf(path);
  if (!read) return Unknown("inf", "the INF cannot be read");
  const InfDriver& inf = *read;
  Detection detection;
  detection.method = "inf";
  detection.cd_version = inf.driver_version;
  const auto& devices = Devices();
  if (!devices) return Unknown("inf", "the devices cannot be listed");
  const std::set<std::string> offered(inf.ids.begin(), inf.ids.end());
  const platform::PresentDevice* deciding = nullptr;
  VersionNumbers deciding_version{};
  for (const platform::PresentDevice& device : *devices) {
    const std::string* matched = nullptr;
    for (const std::string& id : device.ids) {
      // The first id in the device's own order that the INF offers stands for the device, so each
      // device adds at most one entry to matched_ids.
      if (offered.count(ToUpper(id))) {
        matched = &id;
        break;
      }
    }
    if (!matched) continue;
    detection.matched_ids.push_back(ToUpper(*matched));
    if (!device.has_driver) {
      deciding = &device;
      deciding_version = VersionNumbers{};
      break;  // a device without a driver needs the package whatever the others have
    }
    VersionNumbers version{};
    const bool readable = ParseVersion(device.driver_version, &version);
    if (!deciding || (readable && version < deciding_version)) {
      deciding = &device;
      deciding_version = version;
    }
  }
  if (!deciding) {
    detection.state = InstallState::kNoDevice;
    return detection;
  }
  if (!deciding->has_driver) {
    detection.state = InstallState::kNotInstalled;
    return detection;
  }
  detection.installed_version = deciding->driver_version;
  // Caught before Compared, which would take an empty CD version to mean that any installed
  // version will do.
  if (detection.cd_version.empty()) {
    detection.state = InstallState::kUnknown;
    detection.reason = "the INF's DriverVer gives no version";
    return detection;
  }
  return Compared(detection, DateNumber(deciding->driver_date), DateNumber(inf.driver_date));
}

Detection Detector::DetectMsi(const std::string& package_or_code, const std::string& version) {
  Detection detection;
  detection.method = "msi";
  std::string code = package_or_code;
  detection.cd_version = version;
  // A product code is used as given, with the version the caller names. For a package, both the
  // code and the version come from the package itself and `version` is ignored.
  if (!IsProductCode(package_or_code)) {
    std::optional<platform::MsiPackageFacts> facts = machine_.PackageFacts(package_or_code);
    if (!facts || facts->product_code.empty()) {
      return Unknown("msi", "the package cannot be read");
    }
    code = facts->product_code;
    detection.cd_version = facts->product_version;
  }
  std::optional<std::string> installed = machine_.ProductVersion(code);
  // No value means the question failed; an empty string goes on to Compared and means the product
  // is not installed.
  if (!installed) return Unknown("msi", "Windows Installer cannot be asked");
  detection.installed_version = *installed;
  return Compared(detection);
}

Detection Detector::DetectUninstall(const std::string& name, const std::string& version) {
  // The flag is kept apart from the list so that a failed reading is remembered too, until
  // ForgetMachine.
  if (!uninstall_read_) {
    uninstall_ = machine_.UninstallEntries();
    uninstall_read_ = true;
  }
  if (!uninstall_) return Unknown("uninstall", "the Uninstall keys cannot be read");
  Detection detection;
  detection.method = "uninstall";
  detection.cd_version = version;
  bool found = false;
  VersionNumbers best{};
  for (const platform::UninstallEntry& entry : *uninstall_) {
    // The whole name must be equal, letter case aside; a part of it is not enough.
    if (ToLower(entry.display_name) != ToLower(name)) continue;
    VersionNumbers numbers{};
    const bool readable = ParseVersion(entry.display_version, &numbers);
    if (!found || (readable && best < numbers)) {
      // The "?" marks an entry without a version as present; left empty, Compared would call it
      // not installed.
      detection.installed_version = entry.display_version.empty() ? "?" : entry.display_version;
      if (readable) best = numbers;
    }
    found = true;
  }
  if (!found) {
    detection.state = InstallState::kNotInstalled;
    return detection;
  }
  return Compared(detection);
}

}  // namespace cdmenu
