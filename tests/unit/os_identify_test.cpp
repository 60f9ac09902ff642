/*
 * Checks how IdentifyOS turns the version library's numbers and a few registry values into one
 * short system name. A parameterised test fills a fake library and a fake registry from one table
 * row, runs the call and compares the name, so the rows together spell out the decision rules. A
 * separate test makes the library missing, where the call must both throw and leave UNKNOWN
 * behind. Both start with a name already in the output string, so a result that was not written
 * shows up.
 */
#include "app/os_identify.h"

#include <gtest/gtest.h>

#include "common/run_error.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_version_library.h"

namespace cdmenu {
namespace {

// The four numbers go to the version library, the next four texts to the registry. Rows are filled
// by position, so a new field belongs at the end with a default, or the existing rows must change.
struct OsCase {
  const char* label;
  int32_t platform_id, major, minor, build;
  const char* product_type;
  const char* current_version;
  const char* product_name;
  const char* build_number;
  const char* expected;
  bool major_number_as_text = false;  // CurrentMajorVersionNumber stored as the text "10"
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const OsCase& c, std::ostream* os) { *os << (c.label ? c.label : "(none)"); }

class IdentifyOsTest : public ::testing::TestWithParam<OsCase> {};

TEST_P(IdentifyOsTest, DecidesByTheFirstMatchingRow) {
  const OsCase& c = GetParam();
  testing::FakeVersionLibrary library;
  library.platform_id = c.platform_id;
  library.major = c.major;
  library.minor = c.minor;
  library.build = c.build;
  testing::FakeRegistry fake;
  const uint32_t hklm = platform::kHkeyLocalMachine;
  const char* nt = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  // An empty text leaves its registry value out altogether instead of storing an empty one. The
  // first character is read without a null check, so a row must give "" and not nullptr.
  if (*c.product_type) {
    fake.SetString(hklm, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", "ProductType",
                   c.product_type);
  }
  if (*c.current_version) fake.SetString(hklm, nt, "CurrentVersion", c.current_version);
  if (*c.product_name) fake.SetString(hklm, nt, "ProductName", c.product_name);
  if (*c.build_number) fake.SetString(hklm, nt, "CurrentBuildNumber", c.build_number);
  if (c.major_number_as_text) {
    fake.SetString(hklm, nt, "CurrentMajorVersionNumber", "10");
  } else {
    // A DWORD is four little-endian bytes, here 10. The length is passed because a string built
    // from the bare literal would end at its first zero byte. Rows for systems older than major
    // version 10 get this value too, so their expected names must hold with it present.
    fake.SetRaw(hklm, nt, "CurrentMajorVersionNumber", platform::kRegDword,
                std::string("\x0a\0\0\0", 4));
  }
  RegistryAccess registry(fake);
  std::string os = "previous";
  IdentifyOS(library, registry, &os);
  EXPECT_EQ(os, c.expected) << c.label;
}

// Rows in which the inputs disagree show what decides. The 9x build is compared by its low word:
// 0x045A0BB8 ends in 3000 and gives WINME, 0x045A0BB7 ends in 2999 and gives WIN98. Under 6.2, a
// server with CurrentVersion 6.3 is WIN2K12R2 with a DWORD major number but WIN2K12 with a text
// one. Under 10.0, a desktop named Windows 10 is WIN10 at build 21999 and WIN11 at 22000, while
// one named Windows 11 is WIN11 even with a registry build of 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, IdentifyOsTest,
    ::testing::Values(
        OsCase{"Windows 98", 1, 4, 10, 0x040A08AE, "", "", "", "", "WIN98"},
        OsCase{"Windows ME", 1, 4, 90, 0x045A0BB8, "", "", "", "", "WINME"},
        OsCase{"ME build below 3000", 1, 4, 90, 0x045A0BB7, "", "", "", "", "WIN98"},
        OsCase{"9x family, major 5", 1, 5, 0, 0x05000000, "", "", "", "", "WIN98"},
        OsCase{"NT 4", 2, 4, 0, 1381, "WinNT", "4.0", "", "", "WINNT"},
        OsCase{"NT 3", 2, 3, 51, 1057, "", "", "", "", "WINNT"},
        OsCase{"Windows 2000", 2, 5, 0, 2195, "WinNT", "5.0", "", "", "WIN2K"},
        OsCase{"Windows XP", 2, 5, 1, 2600, "WinNT", "5.1", "", "", "WINXP"},
        OsCase{"XP x64", 2, 5, 2, 3790, "WinNT", "5.2", "", "", "WINXP"},
        OsCase{"Server 2003", 2, 5, 2, 3790, "ServerNT", "5.2", "", "", "WINNET"},
        OsCase{"5.2 domain controller", 2, 5, 2, 3790, "LanmanNT", "5.2", "", "", "WINNET"},
        OsCase{"5.3", 2, 5, 3, 0, "WinNT", "", "", "", "UNKNOWN"},
        OsCase{"Vista", 2, 6, 0, 6002, "WinNT", "6.0", "", "", "VISTA"},
        OsCase{"Server 2008", 2, 6, 0, 6002, "ServerNT", "6.0", "", "", "WIN2K8"},
        OsCase{"Windows 7", 2, 6, 1, 7601, "WinNT", "6.1", "", "", "WIN7"},
        OsCase{"Server 2008 R2", 2, 6, 1, 7601, "ServerNT", "6.1", "", "", "WIN2K8R2"},
        OsCase{"6.1 domain controller", 2, 6, 1, 7601, "LanmanNT", "6.1", "", "", "WIN7"},
        OsCase{"Windows 8", 2, 6, 2, 9200, "WinNT", "6.2", "", "", "WIN8"},
        OsCase{"Windows 8.1, manifest-less", 2, 6, 2, 9200, "WinNT", "6.3", "", "", "WIN8.1"},
        OsCase{"6.2 desktop, other version", 2, 6, 2, 9200, "WinNT", "6.4", "", "", "UNKNOWN"},
        OsCase{"Server 2012", 2, 6, 2, 9200, "ServerNT", "6.2", "", "", "WIN2K12"},
        OsCase{"Server 2012 R2", 2, 6, 2, 9200, "ServerNT", "6.3", "", "", "WIN2K12R2"},
        OsCase{"6.2 server, major text 10", 2, 6, 2, 9200, "ServerNT", "6.3", "", "", "WIN2K12",
               true},
        OsCase{"6.2 server, other version", 2, 6, 2, 9200, "ServerNT", "", "", "", "UNKNOWN"},
        OsCase{"Windows 8.1", 2, 6, 3, 9600, "WinNT", "6.3", "", "", "WIN8.1"},
        OsCase{"Server 2012 R2, 6.3", 2, 6, 3, 9600, "ServerNT", "6.3", "", "", "WIN2K12R2"},
        OsCase{"6.4", 2, 6, 4, 0, "WinNT", "6.4", "", "", "UNKNOWN"},
        OsCase{"Windows 10", 2, 10, 0, 19045, "WinNT", "6.3", "Windows 10 Pro", "19045", "WIN10"},
        OsCase{"Windows 11 named 10", 2, 10, 0, 22631, "WinNT", "6.3", "Windows 10 Pro", "22631",
               "WIN11"},
        OsCase{"build 21999 is still 10", 2, 10, 0, 21999, "WinNT", "6.3", "Windows 10 Pro",
               "21999", "WIN10"},
        OsCase{"build 22000 is 11", 2, 10, 0, 22000, "WinNT", "6.3", "Windows 10 Pro", "22000",
               "WIN11"},
        OsCase{"Windows 11 named 11", 2, 10, 0, 22000, "WinNT", "6.3", "Windows 11 Home", "100",
               "WIN11"},
        OsCase{"major 10 desktop, other name", 2, 10, 0, 19045, "WinNT", "6.3", "Microsoft Windows",
               "19045", "UNKNOWN"},
        OsCase{"name compared with case", 2, 10, 0, 19045, "WinNT", "6.3", "WINDOWS 10 PRO",
               "19045", "UNKNOWN"},
        OsCase{"Server 2016", 2, 10, 0, 14393, "ServerNT", "6.3", "Windows Server 2016", "14393",
               "WIN2K16"},
        OsCase{"Server 2019", 2, 10, 0, 17763, "ServerNT", "6.3", "Windows Server 2019 Standard",
               "17763", "WIN2K19"},
        OsCase{"2016 and 2019 named", 2, 10, 0, 17763, "ServerNT", "6.3",
               "Windows Server 2019 (2016 kernel)", "17763", "WIN2K16"},
        OsCase{"Server 2022", 2, 10, 0, 20348, "ServerNT", "6.3", "Windows Server 2022", "20348",
               "WIN2K22"},
        OsCase{"Server, unknown year", 2, 10, 0, 26100, "ServerNT", "6.3", "Windows Server 2025",
               "26100", "UNKNOWN"},
        OsCase{"10.1", 2, 10, 1, 0, "WinNT", "6.3", "Windows 10 Pro", "19045", "UNKNOWN"},
        OsCase{"major 11 is NT", 2, 11, 0, 0, "WinNT", "", "", "", "WINNT"},
        OsCase{"major 7 is NT", 2, 7, 0, 0, "WinNT", "", "", "", "WINNT"},
        OsCase{"product type with blanks", 2, 6, 1, 7601, " ServerNT ", "6.1", "", "", "WIN2K8R2"},
        OsCase{"unknown platform", 3, 10, 0, 0, "WinNT", "", "", "", "UNKNOWN"}));

TEST(IdentifyOsErrors, MissingLibraryLeavesUnknown) {
  testing::FakeVersionLibrary library;
  library.missing = true;
  testing::FakeRegistry fake;
  RegistryAccess registry(fake);
  std::string os = "WIN7";
  try {
    IdentifyOS(library, registry, &os);
    // FAIL returns from the test, so the check after the handler runs only when the error was
    // thrown and caught. An exception of another type is not caught here and fails the test as
    // well.
    FAIL() << "the missing library was not reported";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrFileNotFound);
  }
  EXPECT_EQ(os, "UNKNOWN");
}

}  // namespace
}  // namespace cdmenu
