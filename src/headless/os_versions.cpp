/*
 * Keeps one table of systems keyed by OS code and draws two things from it: the constructor copies
 * the numeric version fields, and WriteSystemValues puts the text fields into a registry. Both
 * look the row up by the same code, so the numbers first set and the registry values describe one
 * system. A code without a row gives zeros and leaves the registry as it was.
 */
#include "headless/os_versions.h"

namespace cdmenu::headless {
namespace {

// In the rows of platform 1, build also carries major and minor in its high word: 0x040A08AE is 4,
// 10 and 2222.
struct OsIdentity {
  const char* code;
  int32_t platform_id, major, minor, build;
  const char* product_type;  // "" when the value is not there
  const char* version;       // CurrentVersion
  const char* product_name;  // ProductName
  const char* build_number;  // CurrentBuildNumber
};

// Windows 8.1 and 2012 R2 tell a program without a manifest naming them
// that they are 6.2, with the true version in the registry.
constexpr OsIdentity kIdentities[] = {
    {"WIN98", 1, 4, 10, 0x040A08AE, "", "", "", ""},
    {"WINME", 1, 4, 90, 0x045A0BB8, "", "", "", ""},
    {"WINNT", 2, 4, 0, 1381, "WinNT", "4.0", "", "1381"},
    {"WIN2K", 2, 5, 0, 2195, "WinNT", "5.0", "", "2195"},
    {"WINXP", 2, 5, 1, 2600, "WinNT", "5.1", "Microsoft Windows XP", "2600"},
    {"WINNET", 2, 5, 2, 3790, "ServerNT", "5.2", "Microsoft Windows Server 2003", "3790"},
    {"VISTA", 2, 6, 0, 6002, "WinNT", "6.0", "Windows Vista Business", "6002"},
    {"WIN7", 2, 6, 1, 7601, "WinNT", "6.1", "Windows 7 Professional", "7601"},
    {"WIN8", 2, 6, 2, 9200, "WinNT", "6.2", "Windows 8 Pro", "9200"},
    {"WIN8.1", 2, 6, 2, 9200, "WinNT", "6.3", "Windows 8.1 Pro", "9600"},
    {"WIN10", 2, 10, 0, 19045, "WinNT", "6.3", "Windows 10 Pro", "19045"},
    {"WIN11", 2, 10, 0, 22631, "WinNT", "6.3", "Windows 10 Pro", "22631"},
    {"WIN2K8", 2, 6, 0, 6002, "ServerNT", "6.0", "Windows Server 2008 Standard", "6002"},
    {"WIN2K8R2", 2, 6, 1, 7601, "ServerNT", "6.1", "Windows Server 2008 R2 Standard", "7601"},
    {"WIN2K12", 2, 6, 2, 9200, "ServerNT", "6.2", "Windows Server 2012 Standard", "9200"},
    {"WIN2K12R2", 2, 6, 2, 9200, "ServerNT", "6.3", "Windows Server 2012 R2 Standard", "9600"},
    {"WIN2K16", 2, 10, 0, 14393, "ServerNT", "6.3", "Windows Server 2016 Standard", "14393"},
    {"WIN2K19", 2, 10, 0, 17763, "ServerNT", "6.3", "Windows Server 2019 Standard", "17763"},
    {"WIN2K22", 2, 10, 0, 20348, "ServerNT", "6.3", "Windows Server 2022 Standard", "20348"},
    {"UNKNOWN", 0, 0, 0, 0, "", "", "", ""},
};

// The match is exact, letter case included. The pointer leads into the static table, so it stays
// valid.
const OsIdentity* IdentityOf(const std::string& code) {
  for (const OsIdentity& identity : kIdentities) {
    if (code == identity.code) return &identity;
  }
  return nullptr;
}

}  // namespace

// This list is kept by hand beside kIdentities; a code added to only one of them makes this list
// and Knows disagree.
const std::vector<std::string>& KnownOsCodes() {
  static const std::vector<std::string> codes = {
      "WIN98",   "WINME",     "WINXP",   "VISTA",   "WIN7",    "WIN8",   "WIN8.1",
      "WIN10",   "WIN11",     "WINNT",   "WIN2K",   "WINNET",  "WIN2K8", "WIN2K8R2",
      "WIN2K12", "WIN2K12R2", "WIN2K16", "WIN2K19", "WIN2K22", "UNKNOWN"};
  return codes;
}

// UNKNOWN has a row of its own, so it counts as known.
bool OsVersionLibrary::Knows(const std::string& os_code) { return IdentityOf(os_code) != nullptr; }

OsVersionLibrary::OsVersionLibrary(const std::string& os_code) : code_(os_code) {
  const OsIdentity* identity = IdentityOf(os_code);
  platform_id = identity ? identity->platform_id : 0;
  major = identity ? identity->major : 0;
  minor = identity ? identity->minor : 0;
  build = identity ? identity->build : 0;
}

void OsVersionLibrary::WriteSystemValues(Registry* registry) const {
  const OsIdentity* identity = IdentityOf(code_);
  // An unlisted code stops here, unlike UNKNOWN, whose row of empty texts deletes the values
  // below.
  if (!identity) return;
  const uint32_t hklm = platform::kHkeyLocalMachine;
  const char kOptions[] = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
  const char kVersion[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  // Windows 10 and later carry this value, but no row supplies it; one left in the registry could
  // contradict the version written below.
  registry->DeleteValue(hklm, kVersion, "CurrentMajorVersionNumber");
  auto set = [&](const char* key, const char* name, const char* value) {
    if (*value) {
      registry->SetString(hklm, key, name, value);
    } else {
      // An empty field removes the value, so writing WIN98 over WIN7 leaves no ProductType behind.
      registry->DeleteValue(hklm, key, name);
    }
  };
  set(kOptions, "ProductType", identity->product_type);
  set(kVersion, "CurrentVersion", identity->version);
  set(kVersion, "ProductName", identity->product_name);
  set(kVersion, "CurrentBuildNumber", identity->build_number);
}

}  // namespace cdmenu::headless
