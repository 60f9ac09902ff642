// device_maker ID[,ID...] [DRIVER_VERSION DRIVER_DATE]
// Registers a root device of the system class whose hardware IDs are the
// comma list, and, with a version, writes DriverVersion and DriverDate
// (and InfPath) into its driver key: a device "with a driver". Prints the
// device's instance ID; exit 0, or 1 with the failing call.
#include <windows.h>
// Declared after windows.h, on which it builds.
#include <setupapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// {4d36e97d-e325-11ce-bfc1-08002be10318}: the System device class.
const GUID kSystemClass = {
    0x4d36e97d, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

int Fail(const char* call) {
  std::fprintf(stderr, "%s failed: %lu\n", call, GetLastError());
  return 1;
}

bool SetString(HKEY key, const char* name, const std::string& value) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: device_maker ID[,ID...] [DRIVER_VERSION DRIVER_DATE]\n");
    return 2;
  }
  std::vector<char> ids;
  for (const char* c = argv[1]; *c; ++c) ids.push_back(*c == ',' ? '\0' : *c);
  ids.push_back('\0');
  ids.push_back('\0');

  HDEVINFO set = SetupDiCreateDeviceInfoList(&kSystemClass, nullptr);
  if (set == INVALID_HANDLE_VALUE) return Fail("SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof device;
  if (!SetupDiCreateDeviceInfoA(set, "CDMENUTEST", &kSystemClass, nullptr, nullptr,
                                DICD_GENERATE_ID, &device)) {
    return Fail("SetupDiCreateDeviceInfo");
  }
  if (!SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID,
                                         reinterpret_cast<const BYTE*>(ids.data()),
                                         static_cast<DWORD>(ids.size()))) {
    return Fail("SetupDiSetDeviceRegistryProperty");
  }
  if (!SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr)) {
    return Fail("SetupDiRegisterDeviceInfo");
  }
  if (argc == 4) {
    HKEY key =
        SetupDiCreateDevRegKeyA(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, nullptr, nullptr);
    if (key == INVALID_HANDLE_VALUE) return Fail("SetupDiCreateDevRegKey");
    const bool written = SetString(key, "DriverVersion", argv[2]) &&
                         SetString(key, "DriverDate", argv[3]) &&
                         SetString(key, "InfPath", "oem1.inf");
    RegCloseKey(key);
    if (!written) return Fail("RegSetValueEx");
  }
  char instance[256] = {};
  SetupDiGetDeviceInstanceIdA(set, &device, instance, sizeof instance, nullptr);
  std::printf("%s\n", instance);
  SetupDiDestroyDeviceInfoList(set);
  return 0;
}
