// device_maker [--count N] ID[,ID...] [DRIVER_VERSION DRIVER_DATE]
// Registers (N times) a root device of the system class whose hardware IDs are the
// comma list, and, with a version, writes DriverVersion and DriverDate
// (and InfPath) into its driver key: a device "with a driver". Prints the
// device's instance ID; exit 0, or 1 with the failing call.
#include <windows.h>
// Declared after windows.h, on which it builds.
#include <setupapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Registers one device; prints its instance ID. 0, or 1 after the failing call.
int MakeDevice(const std::vector<char>& ids, const char* version, const char* date) {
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
  if (version) {
    HKEY key =
        SetupDiCreateDevRegKeyA(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, nullptr, nullptr);
    if (key == INVALID_HANDLE_VALUE) return Fail("SetupDiCreateDevRegKey");
    const bool written = SetString(key, "DriverVersion", version) &&
                         SetString(key, "DriverDate", date) &&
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

}  // namespace

int main(int argc, char** argv) {
  int count = 1;
  if (argc > 2 && std::strcmp(argv[1], "--count") == 0) {
    count = std::atoi(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if ((argc != 2 && argc != 4) || count < 1) {
    std::fprintf(stderr,
                 "usage: device_maker [--count N] ID[,ID...] [DRIVER_VERSION DRIVER_DATE]\n");
    return 2;
  }
  std::vector<char> ids;
  for (const char* c = argv[1]; *c; ++c) ids.push_back(*c == ',' ? '\0' : *c);
  ids.push_back('\0');
  ids.push_back('\0');
  for (int i = 0; i < count; ++i) {
    if (MakeDevice(ids, argc == 4 ? argv[2] : nullptr, argc == 4 ? argv[3] : nullptr) != 0) {
      return 1;
    }
  }
  return 0;
}
