/*
 * Checks how Detector compares the version on the CD with what a computer has, using a fake file
 * system and a fake list of installed software. The table kStates sets up one Machine per row and
 * states the resulting state and tip, for detection by INF file, by MSI package or product code,
 * and by uninstall name. The tests after it keep one Detector over several calls, to count how
 * often files and devices are read, and check the log record's text.
 */
#include "app/detection.h"

#include <gtest/gtest.h>

#include <functional>

#include "fakes/fake_files.h"
#include "headless/installed_software.h"

namespace cdmenu {
namespace {

constexpr char kInf[] = "D:\\drivers\\lan\\e1g.inf";
constexpr char kLanInf[] =
    "[Version]\r\nDriverVer=06/21/2024,12.19.1.37\r\n"
    "[Manufacturer]\r\nQ=Models,NTamd64\r\n"
    "[Models.NTamd64]\r\nLan=Inst,PCI\\VEN_8086&DEV_10D3\r\n";
constexpr char kCode[] = "{11111111-2222-3333-4444-555555555555}";

// An empty version means a device without a driver. The second ID is the same for each device and
// stands in none of the INF files, so a match can come only from `id`.
platform::PresentDevice Device(const std::string& id, const std::string& version = "",
                               const std::string& date = "") {
  platform::PresentDevice device;
  device.ids = {id, "PCI\\CC_020000"};
  device.has_driver = !version.empty();
  device.driver_version = version;
  device.driver_date = date;
  return device;
}

// A computer with the LAN driver's INF on its CD and, until a test adds some, no installed
// software.
struct Machine {
  Machine() { files.AddFile(kInf, kLanInf); }
  Detection Detect(const DetectKeys& keys) {
    // A new Detector for each call, so nothing remembered from an earlier call can affect the
    // result.
    Detector detector(files, software, InfArch::kAmd64);
    return detector.Detect(keys);
  }
  testing::FakeFileSystem files;
  headless::InstalledSoftware software;
};

DetectKeys Inf() {
  DetectKeys keys;
  keys.Inf = kInf;
  return keys;
}

// One row of the table: `setup` changes a fresh Machine before detection with `keys`, then state
// and tip are compared.
struct StateCase {
  const char* name;
  DetectKeys keys;
  std::function<void(Machine&)> setup;
  InstallState state;
  const char* tip;
};

// GoogleTest finds this by its name and signature and prints the row's name in failures instead of
// the raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

DetectKeys Keys(const char* msi, const char* uninstall, const char* version) {
  DetectKeys keys;
  keys.Msi = msi;
  keys.Uninstall = uninstall;
  keys.Version = version;
  return keys;
}

// Where the needed facts can't be read, the state is kUnknown and not kNotInstalled. Versions come
// from the INF, the package or the Version key, and an installed version above the CD's counts as
// installed.
const StateCase kStates[] = {
    {"inf: no device", Inf(),
     [](Machine& m) { m.software.devices->push_back(Device("PCI\\VEN_10DE&DEV_0001", "1.0")); },
     InstallState::kNoDevice, "No device for this driver"},
    {"inf: device without driver", Inf(),
     [](Machine& m) { m.software.devices->push_back(Device("pci\\ven_8086&dev_10d3")); },
     InstallState::kNotInstalled, "Not installed (CD 12.19.1.37)"},
    {"inf: older driver", Inf(),
     [](Machine& m) {
       m.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "12.1.0.0", "1-5-2020"));
     },
     InstallState::kOlder, "Update: installed 12.1.0.0, CD 12.19.1.37"},
    {"inf: same version, older date", Inf(),
     [](Machine& m) {
       // With equal versions the date decides: installed 6-20-2024 is a day before the INF's
       // 06/21/2024, though the tip shows the same version twice.
       m.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "12.19.1.37", "6-20-2024"));
     },
     InstallState::kOlder, "Update: installed 12.19.1.37, CD 12.19.1.37"},
    {"inf: same driver", Inf(),
     [](Machine& m) {
       m.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "12.19.1.37", "6-21-2024"));
     },
     InstallState::kInstalled, "Installed 12.19.1.37 (CD 12.19.1.37)"},
    {"inf: the oldest of two devices decides", Inf(),
     [](Machine& m) {
       m.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "13.0"));
       m.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "11.0"));
     },
     InstallState::kOlder, "Update: installed 11.0, CD 12.19.1.37"},
    {"inf: unreadable file", Inf(), [](Machine& m) { m.files.AddUnreadableFile(kInf); },
     InstallState::kUnknown, "Installed state unknown"},
    {"inf: devices cannot be listed", Inf(), [](Machine& m) { m.software.devices.reset(); },
     InstallState::kUnknown, "Installed state unknown"},
    {"msi package: not installed", Keys("D:\\pkg\\agent.msi", "", ""),
     [](Machine& m) {
       // The package file supplies the product code and the CD's version. The code is missing from
       // `products`, hence not installed.
       m.software.packages["D:\\pkg\\agent.msi"] = {kCode, "2.1.0"};
     },
     InstallState::kNotInstalled, "Not installed (CD 2.1.0)"},
    {"msi package: older", Keys("D:\\pkg\\agent.msi", "", ""),
     [](Machine& m) {
       m.software.packages["D:\\pkg\\agent.msi"] = {kCode, "2.1.0"};
       m.software.products[kCode] = "2.0.9";
     },
     InstallState::kOlder, "Update: installed 2.0.9, CD 2.1.0"},
    {"msi product code with DetectVersion: newer installed", Keys(kCode, "", "2.1"),
     [](Machine& m) { m.software.products[kCode] = "3.0"; }, InstallState::kInstalled,
     "Installed 3.0 (CD 2.1)"},
    {"msi: unreadable package", Keys("D:\\pkg\\agent.msi", "", ""), [](Machine&) {},
     InstallState::kUnknown, "Installed state unknown"},
    {"msi: no Windows Installer", Keys(kCode, "", "1.0"),
     [](Machine& m) { m.software.installer_available = false; }, InstallState::kUnknown,
     "Installed state unknown"},
    {"uninstall: whole name, any case", Keys("", "Quentarbix Agent", "1.2.3"),
     [](Machine& m) {
       // Starts with the wanted name but is a different program; matching by prefix would report
       // 9.0.
       m.software.uninstall->push_back({"Quentarbix Agent Tools", "9.0"});
       m.software.uninstall->push_back({"QUENTARBIX AGENT", "1.2.3"});
     },
     InstallState::kInstalled, "Installed 1.2.3 (CD 1.2.3)"},
    {"uninstall: the highest of both views", Keys("", "Agent", "1.10"),
     [](Machine& m) {
       m.software.uninstall->push_back({"Agent", "1.9"});
       // Parts compare as numbers, so 1.10 is above 1.9. As text 1.9 would win and the tip would
       // name it.
       m.software.uninstall->push_back({"Agent", "1.10"});
     },
     InstallState::kInstalled, "Installed 1.10 (CD 1.10)"},
    {"uninstall: absent", Keys("", "Agent", "1.0"),
     [](Machine& m) {
       m.software.uninstall->push_back({"Agent Tools", "1.0"});
     },
     InstallState::kNotInstalled, "Not installed (CD 1.0)"},
};

class DetectionStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(DetectionStateTest, StateAndTip) {
  const StateCase& c = GetParam();
  Machine machine;
  c.setup(machine);
  const Detection detection = machine.Detect(c.keys);
  // Compares the states by their texts, so a failure shows words and not numbers.
  EXPECT_EQ(InstallStateText(detection.state), std::string(InstallStateText(c.state)));
  EXPECT_EQ(DetectionTip(detection), c.tip);
  // A reason is given exactly when the state is unknown.
  EXPECT_EQ(detection.state == InstallState::kUnknown, !detection.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(States, DetectionStateTest, ::testing::ValuesIn(kStates));

TEST(DetectionTest, InfFilesAndDevicesAreReadOncePerDetector) {
  Machine machine;
  machine.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "12.1.0.0"));
  Detector detector(machine.files, machine.software, InfArch::kAmd64);
  detector.Detect(Inf());
  // Replaces the INF between two calls. A second read would give version 1.0, so the old version
  // shows that the first result was kept.
  machine.files.AddFile(kInf, "[Version]\r\nDriverVer=01/01/2000,1.0\r\n");
  const Detection again = detector.Detect(Inf());
  EXPECT_EQ(again.cd_version, "12.19.1.37") << "the file was read once";
  EXPECT_EQ(machine.software.device_listings, 1);
}

// Expect() must be called for the INF files before the first Detect(), because the listing made
// then asks for driver details only of devices those files name.
TEST(DetectionTest, ExpectedInfFilesShareOneListingThatAsksOnlyAboutTheirDevices) {
  constexpr char kRaidInf[] = "D:\\drivers\\raid\\raid.inf";
  constexpr char kLateInf[] = "D:\\drivers\\late\\late.inf";
  Machine machine;
  machine.files.AddFile(kRaidInf,
                        "[Version]\r\nDriverVer=01/01/2024,2.0\r\n[Manufacturer]\r\nQ=M,NTamd64\r\n"
                        "[M.NTamd64]\r\nRaid=Inst,PCI\\VEN_9005&DEV_028D\r\n");
  machine.files.AddFile(kLateInf,
                        "[Version]\r\nDriverVer=01/01/2024,3.0\r\n[Manufacturer]\r\nQ=M,NTamd64\r\n"
                        "[M.NTamd64]\r\nLate=Inst,ACPI\\QTX0002\r\n");
  // Four devices, but only the first two match the expected INF files. The USB device matches none
  // and is not asked about.
  machine.software.devices = {Device("PCI\\VEN_8086&DEV_10D3", "12.1.0.0"),
                              Device("PCI\\VEN_9005&DEV_028D", "1.0"),
                              Device("USB\\VID_1234", "9.9"), Device("ACPI\\QTX0002", "3.0")};
  Detector detector(machine.files, machine.software, InfArch::kAmd64);
  DetectKeys raid, late;
  raid.Inf = kRaidInf;
  late.Inf = kLateInf;
  detector.Expect(Inf());
  detector.Expect(raid);
  EXPECT_EQ(detector.Detect(Inf()).state, InstallState::kOlder);
  EXPECT_EQ(detector.Detect(raid).state, InstallState::kOlder);
  EXPECT_EQ(machine.software.device_listings, 1);
  EXPECT_EQ(machine.software.driver_asked.size(), 2u) << "only the two packages' devices";
  // An INF not expected names devices the listing did not ask about.
  EXPECT_EQ(detector.Detect(late).state, InstallState::kInstalled);
  // The late INF costs a second listing, which adds only its own device: 2 asked becomes 3. That
  // device has no driver date, and equal versions of 3.0 still count as installed.
  EXPECT_EQ(machine.software.device_listings, 2);
  EXPECT_EQ(machine.software.driver_asked.size(), 3u);
}

// The log line names only the ID that matched, not the device's other ID, and takes the button's
// name as given.
TEST(DetectionTest, RecordNamesTheMethodIdsVersionsAndState) {
  Machine machine;
  machine.software.devices->push_back(Device("PCI\\VEN_8086&DEV_10D3", "12.1.0.0"));
  const Detection detection = machine.Detect(Inf());
  EXPECT_EQ(DetectionRecord("Button_3", Inf(), detection),
            "Detect Button_3 (inf D:\\drivers\\lan\\e1g.inf): ids PCI\\VEN_8086&DEV_10D3; "
            "installed 12.1.0.0, CD 12.19.1.37 -> older");
}

}  // namespace
}  // namespace cdmenu
