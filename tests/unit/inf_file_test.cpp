/*
 * Checks how hardware IDs, date and version are read from a driver's INF text and how two drivers
 * are ranked. Each sample goes through ReadInf once per architecture, and the ID lists must match
 * in order. ParseVersion and DateNumber turn text into numbers, and CompareDrivers ranks by such
 * numbers, version before date.
 */
#include "config/inf_file.h"

#include <gtest/gtest.h>

#include "config/driver_version.h"

namespace cdmenu {
namespace {

using Ids = std::vector<std::string>;

struct InfCase {
  const char* name;
  std::string text;
  Ids x86, amd64;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the object's bytes.
void PrintTo(const InfCase& c, std::ostream* os) { *os << c.name; }

// Writes the little-endian byte order mark, then each character with a zero high byte, which is
// right for the ASCII samples used here.
std::string Utf16(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// The two architectures have separate models sections, and the second lists one more ID. The
// spaces around its IDs must be trimmed.
const char kDecorated[] =
    "[Version]\r\nSignature=\"$Windows NT$\"\r\nDriverVer=06/21/2024,12.19.1.37\r\n"
    "[Manufacturer]\r\n%Mfg%=Vendor,NTx86,NTamd64.10.0\r\n"
    "[Vendor.NTx86]\r\n%Lan%=Lan_Inst,PCI\\VEN_8086&DEV_10D3\r\n"
    "[Vendor.NTamd64.10.0]\r\n%Lan%=Lan_Inst, PCI\\VEN_8086&DEV_10D3 ,PCI\\VEN_8086&DEV_10F6\r\n"
    "[Strings]\r\nMfg=\"Quentarbix\"\r\nLan=\"LAN adapter\"\r\n";

// In the strings case, %Sec% leads to the section Mods, the quoted semicolon starts no comment,
// and the backslash joins the next line to the ID list. In the case of repeated IDs, pci\ven_10de
// and PCI\VEN_10DE come out once, in upper case, and the empty fields after the last comma add
// nothing.
const InfCase kCases[] = {
    {"decorated models sections", kDecorated, Ids{"PCI\\VEN_8086&DEV_10D3"},
     Ids{"PCI\\VEN_8086&DEV_10D3", "PCI\\VEN_8086&DEV_10F6"}},
    {"undecorated: x86 only",
     "[Manufacturer]\nVendor=Models\n[Models]\nDev=Inst,USB\\VID_1234&PID_0001\n",
     Ids{"USB\\VID_1234&PID_0001"}, Ids{}},
    {"NT decoration applies to both",
     "[Manufacturer]\nVendor=Models,NT\n[Models.NT]\nDev=Inst,ACPI\\QTX0001\n",
     Ids{"ACPI\\QTX0001"}, Ids{"ACPI\\QTX0001"}},
    {"strings, quotes, comments and a continuation",
     "[Manufacturer]\n%M%=%Sec% ; the vendor\n[Strings]\nM=\"Q; not a comment\"\n"
     "Sec=Mods\nId1=\"PCI\\VEN_1AF4&DEV_1000\"\n[Mods]\n"
     "\"Dev, quoted\" = Inst, %Id1%, \\\n   PCI\\VEN_1AF4 ; compatible\n",
     Ids{"PCI\\VEN_1AF4&DEV_1000", "PCI\\VEN_1AF4"}, Ids{}},
    {"IDs in any case, each once",
     "[Manufacturer]\nV=M,NTamd64\n[m.ntamd64]\nA=I,pci\\ven_10de\nB=I,PCI\\VEN_10DE,,\n", Ids{},
     Ids{"PCI\\VEN_10DE"}},
    {"UTF-16 with its byte order mark", Utf16(kDecorated), Ids{"PCI\\VEN_8086&DEV_10D3"},
     Ids{"PCI\\VEN_8086&DEV_10D3", "PCI\\VEN_8086&DEV_10F6"}},
    {"a models section that does not exist", "[Manufacturer]\nV=Missing,NTamd64\n", Ids{}, Ids{}},
};

class InfModelsTest : public ::testing::TestWithParam<InfCase> {};

TEST_P(InfModelsTest, IdsForEachArchitecture) {
  const InfCase& c = GetParam();
  EXPECT_EQ(ReadInf(c.text, InfArch::kX86).ids, c.x86);
  EXPECT_EQ(ReadInf(c.text, InfArch::kAmd64).ids, c.amd64);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InfModelsTest, ::testing::ValuesIn(kCases));

TEST(InfFileTest, DriverVerWithAndWithoutVersion) {
  const InfDriver both = ReadInf(kDecorated, InfArch::kAmd64);
  EXPECT_TRUE(both.has_driver_ver);
  EXPECT_EQ(both.driver_date, "06/21/2024");
  EXPECT_EQ(both.driver_version, "12.19.1.37");

  // Section and key match in any letter case, and %D% is replaced from [Strings]. Without a comma
  // the version stays empty, yet the entry still counts as present.
  const InfDriver date_only =
      ReadInf("[version]\ndriverver = %D% ; no version\n[Strings]\nD=1/2/2020\n", InfArch::kX86);
  EXPECT_TRUE(date_only.has_driver_ver);
  EXPECT_EQ(date_only.driver_date, "1/2/2020");
  EXPECT_EQ(date_only.driver_version, "");

  EXPECT_FALSE(ReadInf("[Version]\nClass=Net\n", InfArch::kX86).has_driver_ver);
  EXPECT_FALSE(ReadInf("", InfArch::kX86).has_driver_ver);
}

TEST(DriverVersionTest, ParsesFourNumbersAndRefusesTheRest) {
  VersionNumbers v{};
  EXPECT_TRUE(ParseVersion("12.19.1.37", &v));
  EXPECT_EQ(v, (VersionNumbers{12, 19, 1, 37}));
  // Outer spaces are dropped and absent numbers count as 0, so 1.2 becomes 1.2.0.0.
  EXPECT_TRUE(ParseVersion(" 1.2 ", &v));
  EXPECT_EQ(v, (VersionNumbers{1, 2, 0, 0}));
  for (const char* bad : {"", "1.2.3.4.5", "1..2", "1.x", "99999999999", "1.2."}) {
    // Starting from sevens reveals a partial write: refused text must leave the output as it was.
    VersionNumbers kept{7, 7, 7, 7};
    EXPECT_FALSE(ParseVersion(bad, &kept)) << bad;
    EXPECT_EQ(kept, (VersionNumbers{7, 7, 7, 7})) << bad;
  }
}

// A date becomes year * 10000 + month * 100 + day, so 2024, 6 and 21 give 20240621 and plain
// number order is date order. Zero stands for text that is no date in month, day, year order, such
// as one with month 13.
TEST(DriverVersionTest, DatesOfInfAndDriverKey) {
  EXPECT_EQ(DateNumber("06/21/2024"), 20240621u);
  EXPECT_EQ(DateNumber("6-21-2024"), 20240621u);
  for (const char* bad : {"", "2024-06-21", "13/01/2020", "06/21", "a/b/c"}) {
    EXPECT_EQ(DateNumber(bad), 0u) << bad;
  }
}

TEST(DriverVersionTest, VersionFirstThenDate) {
  const VersionNumbers a{1, 2, 3, 4}, b{1, 2, 10, 0};
  EXPECT_EQ(CompareDrivers(a, 20250101, b, 20200101), -1) << "3 < 10, not as text";
  EXPECT_EQ(CompareDrivers(b, 0, a, 0), 1);
  EXPECT_EQ(CompareDrivers(a, 20200101, a, 20240101), -1) << "the date breaks a tie";
  EXPECT_EQ(CompareDrivers(a, 20240101, a, 20200101), 1);
  EXPECT_EQ(CompareDrivers(a, 0, a, 20200101), 0) << "an unread date breaks nothing";
}

}  // namespace
}  // namespace cdmenu
