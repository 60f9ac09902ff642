// Registers a root device of the System class in the running (Wine) system:
// the device maker of the e2e tests and the Win32 tests of the device
// listing make their devices with it.
#pragma once

#include <windows.h>
// Declared after windows.h, on which it builds.
#include <setupapi.h>

#include <string>
#include <vector>

namespace cdmenu::testing {

// A device under the enumerator `enumerator` whose hardware IDs are `ids`
// (a multi-string: each ID ended by a NUL, then one more NUL). With a
// `version`, its driver key holds DriverVersion, DriverDate (`date`) and
// InfPath: a device "with a driver". Returns null, or the name of the
// call that failed; *instance (when given) is the device's instance ID.
inline const char* RegisterTestDevice(const char* enumerator, const std::vector<char>& ids,
                                      const char* version, const char* date,
                                      std::string* instance = nullptr) {
  // {4d36e97d-e325-11ce-bfc1-08002be10318}: the System device class.
  static const GUID kSystemClass = {
      0x4d36e97d, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
  HDEVINFO set = SetupDiCreateDeviceInfoList(&kSystemClass, nullptr);
  if (set == INVALID_HANDLE_VALUE) return "SetupDiCreateDeviceInfoList";
  struct Destroy {
    HDEVINFO set;
    ~Destroy() { SetupDiDestroyDeviceInfoList(set); }
  } destroy{set};
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof device;
  if (!SetupDiCreateDeviceInfoA(set, enumerator, &kSystemClass, nullptr, nullptr, DICD_GENERATE_ID,
                                &device)) {
    return "SetupDiCreateDeviceInfo";
  }
  if (!SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID,
                                         reinterpret_cast<const BYTE*>(ids.data()),
                                         static_cast<DWORD>(ids.size()))) {
    return "SetupDiSetDeviceRegistryProperty";
  }
  if (!SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr)) {
    return "SetupDiRegisterDeviceInfo";
  }
  if (version) {
    HKEY key =
        SetupDiCreateDevRegKeyA(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, nullptr, nullptr);
    if (key == INVALID_HANDLE_VALUE) return "SetupDiCreateDevRegKey";
    bool written = true;
    const std::pair<const char*, std::string> values[] = {
        {"DriverVersion", version}, {"DriverDate", date ? date : ""}, {"InfPath", "oem1.inf"}};
    for (const auto& value : values) {
      written =
          written && RegSetValueExA(key, value.first, 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(value.second.c_str()),
                                    static_cast<DWORD>(value.second.size() + 1)) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!written) return "RegSetValueEx";
  }
  if (instance) {
    char id[256] = {};
    SetupDiGetDeviceInstanceIdA(set, &device, id, sizeof id, nullptr);
    *instance = id;
  }
  return nullptr;
}

}  // namespace cdmenu::testing
