// device_maker [--count N] ID[,ID...] [DRIVER_VERSION DRIVER_DATE]
// Registers (N times) a root device of the system class whose hardware IDs are the
// comma list, and, with a version, writes DriverVersion and DriverDate
// (and InfPath) into its driver key: a device "with a driver". Prints the
// device's instance ID; exit 0, or 1 with the failing call.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "test_device.h"

namespace {

int Fail(const char* call) {
  std::fprintf(stderr, "%s failed: %lu\n", call, GetLastError());
  return 1;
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
    std::string instance;
    if (const char* failed =
            cdmenu::testing::RegisterTestDevice("CDMENUTEST", ids, argc == 4 ? argv[2] : nullptr,
                                                argc == 4 ? argv[3] : nullptr, &instance)) {
      return Fail(failed);
    }
    std::printf("%s\n", instance.c_str());
  }
  return 0;
}
