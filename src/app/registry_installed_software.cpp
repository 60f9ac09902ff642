/*
 * Answers questions about devices and programs by walking registry keys under HKEY_LOCAL_MACHINE.
 * Subkeys and Strings open a key for each call and return an empty list when it cannot be read, so
 * a missing key looks the same as an empty one. The public methods build on these helpers and
 * always return a value, never nullopt.
 */
#include "app/registry_installed_software.h"

#include "common/text.h"
#include "platform/registry_key.h"

namespace cdmenu {
namespace {

constexpr char kEnum[] = "SYSTEM\\CurrentControlSet\\Enum";
constexpr char kClass[] = "SYSTEM\\CurrentControlSet\\Control\\Class";
// 64-bit Windows keeps the entries of 32-bit programs under WOW6432Node, so both places are
// searched, in this order.
constexpr const char* kUninstallKeys[] = {
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"};
constexpr size_t kCapacity = 32 * 1024;

std::vector<std::string> Subkeys(platform::Registry& registry, const std::string& path) {
  std::vector<std::string> names;
  platform::RegistryKey key(registry);
  if (key.Open(platform::kHkeyLocalMachine, path, platform::kKeyRead) != platform::kErrorSuccess) {
    return names;
  }
  std::string name;
  // The index rises until EnumKey reports anything but success, which covers the normal end of the
  // list as well as an error. Names collected up to then are kept.
  for (uint32_t i = 0; key.EnumKey(i, 256, &name) == platform::kErrorSuccess; ++i) {
    names.push_back(name);
  }
  return names;
}

// A value's text: a string, or each string of a multi-string list.
std::vector<std::string> Strings(platform::Registry& registry, const std::string& path,
                                 const std::string& name) {
  std::vector<std::string> strings;
  platform::RegistryKey key(registry);
  if (key.Open(platform::kHkeyLocalMachine, path, platform::kKeyRead) != platform::kErrorSuccess) {
    return strings;
  }
  uint32_t type = 0;
  std::string data;
  if (key.QueryValue(name, kCapacity, &type, &data) != platform::kErrorSuccess) return strings;
  // Splits at zero characters and drops empty pieces: "A", zero, "B", zero, zero gives "A" and
  // "B". Text without a closing zero runs to the end of the data, so a plain string comes out as
  // one piece. The value's type is not looked at.
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\0', start);
    if (end == std::string::npos) end = data.size();
    if (end > start) strings.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return strings;
}

// Takes the first string of a list; a missing or empty value gives an empty string.
std::string String(platform::Registry& registry, const std::string& path, const std::string& name) {
  std::vector<std::string> strings = Strings(registry, path, name);
  return strings.empty() ? std::string() : strings.front();
}

}  // namespace

// The Enum key has three levels: bus, device id and instance. The values belong to the instance,
// so two identical cards give two devices.
std::optional<std::vector<platform::PresentDevice>> RegistryInstalledSoftware::PresentDevices(
    const platform::DriverWanted& /*wanted*/) {
  std::vector<platform::PresentDevice> devices;
  for (const std::string& bus : Subkeys(registry_, kEnum)) {
    const std::string bus_path = std::string(kEnum) + "\\" + bus;
    for (const std::string& id : Subkeys(registry_, bus_path)) {
      const std::string id_path = bus_path + "\\" + id;
      for (const std::string& instance : Subkeys(registry_, id_path)) {
        const std::string path = id_path + "\\" + instance;
        platform::PresentDevice device;
        // Hardware ids go in ahead of the compatible ones, which keeps the more specific ids
        // first. They are put in upper case, while MatchingDeviceId below keeps the case it has in
        // the registry.
        for (const char* name : {"HardwareID", "CompatibleIDs"}) {
          for (const std::string& found : Strings(registry_, path, name)) {
            device.ids.push_back(ToUpper(found));
          }
        }
        // An instance without any id could not be matched to a driver, so it is left out.
        if (device.ids.empty()) continue;
        // The Driver value is a path relative to the Class key: a class GUID, a backslash and a
        // number such as 0001. Without it the device is still listed, with its driver fields
        // empty.
        const std::string driver = String(registry_, path, "Driver");
        if (!driver.empty()) {
          const std::string class_path = std::string(kClass) + "\\" + driver;
          device.driver_version = String(registry_, class_path, "DriverVersion");
          device.driver_date = String(registry_, class_path, "DriverDate");
          device.inf_path = String(registry_, class_path, "InfPath");
          device.matching_device_id = String(registry_, class_path, "MatchingDeviceId");
          // A version or an INF path is enough to count as a driver; a date alone is not.
          device.has_driver = !device.driver_version.empty() || !device.inf_path.empty();
        }
        devices.push_back(std::move(device));
      }
    }
  }
  return devices;
}

std::optional<std::vector<platform::UninstallEntry>> RegistryInstalledSoftware::UninstallEntries() {
  std::vector<platform::UninstallEntry> entries;
  for (const char* uninstall : kUninstallKeys) {
    for (const std::string& name : Subkeys(registry_, uninstall)) {
      const std::string path = std::string(uninstall) + "\\" + name;
      platform::UninstallEntry entry{String(registry_, path, "DisplayName"),
                                     String(registry_, path, "DisplayVersion")};
      // Entries without a display name are dropped. A program registered in both places appears
      // twice.
      if (!entry.display_name.empty()) entries.push_back(std::move(entry));
    }
  }
  return entries;
}

// The result has three forms: a version, "?" for a product that is present without a
// DisplayVersion, and an empty string for one that is not found. The first key that opens decides,
// even if the second one holds a version.
std::optional<std::string> RegistryInstalledSoftware::ProductVersion(const std::string& code) {
  for (const char* uninstall : kUninstallKeys) {
    const std::string path = std::string(uninstall) + "\\" + code;
    platform::RegistryKey key(registry_);
    if (key.Open(platform::kHkeyLocalMachine, path, platform::kKeyRead) ==
        platform::kErrorSuccess) {
      // String opens the path again by itself; the key opened above serves only to show that the
      // entry exists.
      const std::string version = String(registry_, path, "DisplayVersion");
      return version.empty() ? std::string("?") : version;
    }
  }
  return std::string();
}

}  // namespace cdmenu
