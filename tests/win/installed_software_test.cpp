// The device listing against Wine's SetupAPI: devices this test registers
// (root devices with hardware IDs of their own and a driver key) are found
// by a listing made at once and by one made on its thread ahead of time.
#include "win32/installed_software.h"

#include <string>
#include <vector>

#include "test_device.h"
#include "wintest.h"

namespace {

using cdmenu::platform::PresentDevice;

// Registers a root device whose one hardware ID is `id`, with DriverVersion
// `version` in its driver key; false when a call fails.
bool MakeDevice(const std::string& id, const std::string& version) {
  std::vector<char> ids(id.begin(), id.end());
  ids.insert(ids.end(), 2, '\0');
  return cdmenu::testing::RegisterTestDevice("CDMENUWINTEST", ids, version.c_str(), "1-1-2024") ==
         nullptr;
}

// The devices listed whose first ID starts with `prefix`; the driver is
// asked only for those.
std::vector<PresentDevice> Ours(cdmenu::win32::Win32InstalledSoftware& machine,
                                const std::string& prefix) {
  auto ours = [&prefix](const std::vector<std::string>& ids) {
    return ids[0].compare(0, prefix.size(), prefix) == 0;
  };
  std::vector<PresentDevice> found;
  auto devices = machine.PresentDevices(ours);
  WT_CHECK(devices.has_value());
  if (!devices) return found;
  for (const PresentDevice& device : *devices) {
    if (ours(device.ids)) {
      found.push_back(device);
    } else {
      WT_CHECK(!device.has_driver);  // a driver read that was not asked for
    }
  }
  return found;
}

// Waits (up to 30 s) until no listing is under way.
bool ListingDone(cdmenu::win32::Win32InstalledSoftware& machine) {
  for (int i = 0; i < 3000 && machine.ListingUnderWay(); ++i) Sleep(10);
  return !machine.ListingUnderWay();
}

WT_TEST(DevicesListedAheadAreTheDevicesListedAtOnce) {
  WT_CHECK(MakeDevice("PCI\\VEN_7A01&DEV_0001", "3.1.0.0"));
  cdmenu::win32::Win32InstalledSoftware machine;
  machine.ListDevicesAhead();
  WT_CHECK(ListingDone(machine));
  const std::vector<PresentDevice> ahead = Ours(machine, "PCI\\VEN_7A01");
  WT_CHECK_EQ(ahead.size(), 1u);
  if (ahead.size() == 1) {
    WT_CHECK_EQ(ahead[0].ids[0], "PCI\\VEN_7A01&DEV_0001");
    WT_CHECK(ahead[0].has_driver);
    WT_CHECK_EQ(ahead[0].driver_version, "3.1.0.0");
  }
  const std::vector<PresentDevice> at_once = Ours(machine, "PCI\\VEN_7A01");
  WT_CHECK_EQ(at_once.size(), 1u);
  if (at_once.size() == 1) WT_CHECK_EQ(at_once[0].driver_version, "3.1.0.0");
}

// A device made after a listing ahead (not yet taken) is in the answer once
// the devices were asked for again, whether the window waited for that
// listing or not.
WT_TEST(AListingAskedForAgainFindsWhatCameMeanwhile) {
  for (const bool wait : {true, false}) {
    const std::string prefix = wait ? "PCI\\VEN_7A02" : "PCI\\VEN_7A03";
    cdmenu::win32::Win32InstalledSoftware machine;
    machine.ListDevicesAhead();
    WT_CHECK(ListingDone(machine));
    WT_CHECK(MakeDevice(prefix + "&DEV_0001", "1.0.0.0"));  // a setup ran
    machine.ListDevicesAhead();
    if (wait) WT_CHECK(ListingDone(machine));
    WT_CHECK_EQ(Ours(machine, prefix).size(), 1u);
    WT_CHECK(!machine.ListingUnderWay());
  }
}

}  // namespace
