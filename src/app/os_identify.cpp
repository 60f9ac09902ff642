/*
 * Turns version numbers into an OS code, reading the registry only where the numbers leave a
 * choice, such as server or workstation. IdentifyOS branches on the platform and the major
 * version, and hands majors 6 and 10 to helpers that read values through SystemValues.
 * Combinations without a rule of their own mostly end as "UNKNOWN".
 */
#include "app/os_identify.h"

#include "common/text.h"

namespace cdmenu {
namespace {

constexpr char kCurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
// The bytes are 0x04 for 4, 0x5A for 90 and 0x0BB8 for 3000. With the version in the high half,
// one comparison orders by version first and by build second.
constexpr int32_t kWindowsMeBuild = 0x045A0BB8;  // 4.90 build 3000, packed

bool Contains(const std::string& text, const char* find) { return InStr(text, find) > 0; }

// Each call reads the registry anew and trims the result, so the exact comparisons below are not
// upset by surrounding spaces.
class SystemValues {
 public:
  explicit SystemValues(RegistryAccess& registry) : registry_(registry) {}
  std::string ProductType() {
    return Trim(registry_.GetRegString("SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                                       "ProductType"));
  }
  std::string CurrentVersion(const char* value) {
    return Trim(registry_.GetRegString(kCurrentVersionKey, value));
  }

 private:
  RegistryAccess& registry_;
};

std::string Major6(int32_t minor, SystemValues& values) {
  bool server = values.ProductType() == "ServerNT";
  switch (minor) {
    case 0:
      return server ? "WIN2K8" : "VISTA";
    case 1:
      return server ? "WIN2K8R2" : "WIN7";
    case 2:
      // Windows can report 6.2 to a program that does not declare support for later versions, so
      // the number alone does not settle the release. The registry's CurrentVersion separates 6.2
      // from 6.3.
      if (server) {
        if (values.CurrentVersion("CurrentMajorVersionNumber") == "10") return "WIN2K12";
        std::string version = values.CurrentVersion("CurrentVersion");
        if (version == "6.2") return "WIN2K12";
        if (version == "6.3") return "WIN2K12R2";
      } else {
        std::string version = values.CurrentVersion("CurrentVersion");
        if (version == "6.2") return "WIN8";
        if (version == "6.3") return "WIN8.1";
      }
      return "UNKNOWN";
    case 3:
      return server ? "WIN2K12R2" : "WIN8.1";
    default:
      return "UNKNOWN";
  }
}

std::string Major10(int32_t minor, SystemValues& values) {
  if (minor != 0) return "UNKNOWN";
  if (values.ProductType() == "ServerNT") {
    if (Contains(values.CurrentVersion("ProductName"), "2016")) return "WIN2K16";
    if (Contains(values.CurrentVersion("ProductName"), "2019")) return "WIN2K19";
    if (Contains(values.CurrentVersion("ProductName"), "2022")) return "WIN2K22";
    return "UNKNOWN";
  }
  // Windows 11 can still carry "Windows 10" in ProductName, so the build decides there: 19045
  // gives WIN10 and 22000 gives WIN11.
  double build = LeadingNumber(values.CurrentVersion("CurrentBuildNumber"));
  std::string product = values.CurrentVersion("ProductName");
  if (Contains(product, "Windows 10")) return build > 21999 ? "WIN11" : "WIN10";
  if (Contains(product, "Windows 11")) return "WIN11";
  return "UNKNOWN";
}

}  // namespace

void IdentifyOS(platform::VersionLibrary& library, RegistryAccess& registry, std::string* os) {
  *os = "UNKNOWN";
  SystemValues values(registry);
  // Platform 1 is the Windows 95 family, settled here without the registry; platform 2 is the NT
  // family and goes on below. Any other value keeps "UNKNOWN".
  switch (library.GetPlatformId()) {
    case 1:
      *os = (library.GetMajorVersion() == 4 && library.GetBuildNumber() >= kWindowsMeBuild)
                ? "WINME"
                : "WIN98";
      return;
    case 2:
      break;
    default:
      return;
  }
  // Majors other than 5, 6 and 10 end as "WINNT", for example 4. Within major 5, a minor above 2
  // leaves "UNKNOWN".
  int32_t major = library.GetMajorVersion();
  if (major == 5) {
    switch (library.GetMinorVersion()) {
      case 0:
        *os = "WIN2K";
        break;
      case 1:
        *os = "WINXP";
        break;
      case 2:
        *os = values.ProductType() == "WinNT" ? "WINXP" : "WINNET";
        break;
      default:
        break;
    }
  } else if (major == 6) {
    *os = Major6(library.GetMinorVersion(), values);
  } else if (major == 10) {
    *os = Major10(library.GetMinorVersion(), values);
  } else {
    *os = "WINNT";
  }
}

}  // namespace cdmenu
