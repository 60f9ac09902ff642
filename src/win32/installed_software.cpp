#include "win32/installed_software.h"

#include <windows.h>
// Declared after windows.h, on which they build.
#include <msi.h>
#include <msiquery.h>

#include <string>
#include <vector>

#include "win32/device_listing.h"
#include "win32/handles.h"
#include "win32/registry_string.h"
#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr REGSAM kWow64_64Key = 0x0100;  // KEY_WOW64_64KEY
constexpr REGSAM kWow64_32Key = 0x0200;  // KEY_WOW64_32KEY

// Runs `read` on the Uninstall key of one registry view; false when the
// key cannot be opened.
template <typename Read>
bool ReadUninstallView(REGSAM view, Read&& read) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | view, &opened) !=
      ERROR_SUCCESS) {
    return false;
  }
  // Owns the key while `read` runs, so `read` must not keep the handle for later.
  UniqueRegKey key(opened);
  read(opened);
  return true;
}

// The value of the Property table's `property` in an open database.
std::string PackageProperty(MSIHANDLE database, const char* property) {
  using OpenView = UINT(WINAPI*)(MSIHANDLE, LPCSTR, MSIHANDLE*);
  using Execute = UINT(WINAPI*)(MSIHANDLE, MSIHANDLE);
  using Fetch = UINT(WINAPI*)(MSIHANDLE, MSIHANDLE*);
  using GetString = UINT(WINAPI*)(MSIHANDLE, UINT, LPSTR, LPDWORD);
  using Close = UINT(WINAPI*)(MSIHANDLE);
  static const auto open_view = SystemFunction<OpenView>("msi.dll", "MsiDatabaseOpenViewA");
  static const auto execute = SystemFunction<Execute>("msi.dll", "MsiViewExecute");
  static const auto fetch = SystemFunction<Fetch>("msi.dll", "MsiViewFetch");
  static const auto get_string = SystemFunction<GetString>("msi.dll", "MsiRecordGetStringA");
  static const auto close = SystemFunction<Close>("msi.dll", "MsiCloseHandle");
  if (!open_view || !execute || !fetch || !get_string || !close) return std::string();
  // The backquotes mark table and column names in Windows Installer SQL; the single quotes mark
  // the text to compare with.
  const std::string query =
      std::string("SELECT `Value` FROM `Property` WHERE `Property`='") + property + "'";
  MSIHANDLE view = 0, record = 0;
  std::string value;
  if (open_view(database, query.c_str(), &view) == ERROR_SUCCESS) {
    if (execute(view, 0) == ERROR_SUCCESS && fetch(view, &record) == ERROR_SUCCESS) {
      // The size counts the terminating null, so values of up to 255 characters fit. A longer one
      // makes the call fail and leaves the result empty, just as a missing property does.
      char text[256] = {};
      DWORD size = sizeof text;
      if (get_string(record, 1, text, &size) == ERROR_SUCCESS) value = text;
      // The record and the view are closed here, but the database handle stays the caller's to
      // close.
      close(record);
    }
    close(view);
  }
  return value;
}

}  // namespace

Win32InstalledSoftware::Win32InstalledSoftware() = default;
Win32InstalledSoftware::~Win32InstalledSoftware() = default;

std::optional<std::vector<platform::PresentDevice>> Win32InstalledSoftware::PresentDevices(
    const platform::DriverWanted& wanted) {
  if (ahead_) {
    kept_ = ahead_->Take();
    ahead_.reset();
  } else {
    kept_.reset();
  }
  if (again_ || !kept_) {  // the machine may have changed since that listing began
    again_ = false;
    kept_ = std::make_unique<DeviceListing>();
    if (!kept_->List()) {
      kept_.reset();
      return std::nullopt;
    }
  }
  return kept_->Devices(wanted);
}

void Win32InstalledSoftware::ListDevicesAhead() {
  if (ahead_) {
    again_ = true;
    return;
  }
  ahead_ = std::make_unique<DeviceListingAhead>(std::move(kept_));
}

bool Win32InstalledSoftware::ListingUnderWay() {
  if (ahead_ && again_ && !ahead_->UnderWay()) {
    // The listing asked for again replaces the one that began before.
    ahead_ = std::make_unique<DeviceListingAhead>(ahead_->Take());
    again_ = false;
  }
  return ahead_ && ahead_->UnderWay();
}

std::optional<std::vector<platform::UninstallEntry>> Win32InstalledSoftware::UninstallEntries() {
  std::vector<platform::UninstallEntry> entries;
  auto read = [&entries](HKEY uninstall) {
    char name[256];
    for (DWORD i = 0;; ++i) {
      DWORD length = sizeof name;
      LONG result = RegEnumKeyExA(uninstall, i, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (result == ERROR_NO_MORE_ITEMS) break;
      if (result != ERROR_SUCCESS) continue;
      HKEY opened = nullptr;
      if (RegOpenKeyExA(uninstall, name, 0, KEY_READ, &opened) != ERROR_SUCCESS) continue;
      UniqueRegKey entry(opened);
      platform::UninstallEntry found{RegistryString(opened, "DisplayName"),
                                     RegistryString(opened, "DisplayVersion")};
      if (!found.display_name.empty()) entries.push_back(std::move(found));
    }
  };
  // A 32-bit Windows has one view (Windows 2000 even takes the view flags
  // as an error); a 64-bit one keeps 32-bit programs' entries apart.
  if (!WindowsIs64Bit()) {
    ReadUninstallView(0, read);
    return entries;
  }
  ReadUninstallView(kWow64_64Key, read);
  ReadUninstallView(kWow64_32Key, read);
  return entries;
}

bool Win32InstalledSoftware::WindowsIs64Bit() {
  // A 64-bit build can only run on 64-bit Windows. A 32-bit build has to ask whether it runs under
  // WOW64, and a system without that function counts as 32-bit.
  if (sizeof(void*) == 8) return true;
  using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
  static const auto is_wow64 = SystemFunction<IsWow64>("kernel32.dll", "IsWow64Process");
  BOOL wow64 = FALSE;
  return is_wow64 && is_wow64(GetCurrentProcess(), &wow64) && wow64;
}

std::optional<std::string> Win32InstalledSoftware::ProductVersion(const std::string& code) {
  using GetProductInfo = UINT(WINAPI*)(LPCSTR, LPCSTR, LPSTR, LPDWORD);
  static const auto get_info = SystemFunction<GetProductInfo>("msi.dll", "MsiGetProductInfoA");
  if (!get_info) return std::nullopt;
  char version[64] = {};
  DWORD size = sizeof version;
  const UINT result = get_info(code.c_str(), "VersionString", version, &size);
  if (result == ERROR_SUCCESS) return std::string(version);
  // An unknown product or a product without a version gives an empty string. Other errors give
  // nullopt, including a version too long for the buffer.
  if (result == ERROR_UNKNOWN_PRODUCT || result == ERROR_UNKNOWN_PROPERTY) return std::string();
  return std::nullopt;
}

std::optional<platform::MsiPackageFacts> Win32InstalledSoftware::PackageFacts(
    const std::string& package) {
  using OpenDatabase = UINT(WINAPI*)(LPCSTR, LPCSTR, MSIHANDLE*);
  using Close = UINT(WINAPI*)(MSIHANDLE);
  static const auto open_database = SystemFunction<OpenDatabase>("msi.dll", "MsiOpenDatabaseA");
  static const auto close = SystemFunction<Close>("msi.dll", "MsiCloseHandle");
  if (!open_database || !close) return std::nullopt;
  MSIHANDLE database = 0;
  if (open_database(package.c_str(), MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Both properties are read before the database is closed, and only then is the product code
  // judged. A package without a code gives nullopt, but one without a version is still returned.
  platform::MsiPackageFacts facts{PackageProperty(database, "ProductCode"),
                                  PackageProperty(database, "ProductVersion")};
  close(database);
  if (facts.product_code.empty()) return std::nullopt;
  return facts;
}

}  // namespace cdmenu::win32
