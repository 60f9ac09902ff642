// The registry routines against Wine's real registry.
#include "win32/registry.h"

#include <windows.h>

#include "common/registry_access.h"
#include "common/text.h"
#include "wintest.h"

namespace {

using cdmenu::RegistryAccess;
using cdmenu::platform::kHkeyCurrentUser;

constexpr char kKey[] = "SOFTWARE\\cdmenu-wintest";

// Runs at both ends of a test: the first call clears what an aborted run may have left behind, and
// a key that is already gone does no harm because the result is ignored.
void CleanUp() {
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

// Writes through the plain API, so that the reading tests do not depend on the class's own
// writing. For strings the size counts the terminating null, so "10" is passed with 3.
void RawSet(HKEY root, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key;
  RegCreateKeyExA(root, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

// Tells a missing value from an empty one, which GetRegString cannot do because it returns "" for
// both. The null data pointers ask only whether the value exists.
bool RawExists(HKEY root, const std::string& key_path, const char* name) {
  HKEY key;
  if (RegOpenKeyExA(root, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  bool found = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

WT_TEST(GetRegStringReadsStringsEmptyValuesAndNumbers) {
  CleanUp();
  RawSet(HKEY_LOCAL_MACHINE, "Text", REG_SZ, "10", 3);
  RawSet(HKEY_LOCAL_MACHINE, "Empty", REG_SZ, "", 1);
  DWORD ten = 10;
  // Stored as the bytes 0A 00 00 00. The read below yields three characters, one fewer than
  // stored, starting with 0x0A; it does not yield the decimal text "10".
  RawSet(HKEY_LOCAL_MACHINE, "Number", REG_DWORD, &ten, 4);
  // With its null this takes 2001 bytes, and the read is expected to give "", the same answer as
  // for a missing value.
  std::string big(2000, 'x');
  RawSet(HKEY_LOCAL_MACHINE, "Big", REG_SZ, big.c_str(), 2001);
  cdmenu::win32::Win32Registry win;
  RegistryAccess reg(win);
  WT_CHECK_EQ(reg.GetRegString(kKey, "Text"), "10");
  WT_CHECK_EQ(reg.GetRegString(kKey, "Empty"), "");
  std::string number = reg.GetRegString(kKey, "Number");
  WT_CHECK_EQ(number.size(), 3u);
  WT_CHECK(number != "10");
  WT_CHECK_EQ(number[0], '\x0a');
  WT_CHECK_EQ(reg.GetRegString(kKey, "Big"), "");
  WT_CHECK_EQ(reg.GetRegString(kKey, "Missing"), "");
  WT_CHECK_EQ(reg.GetRegString("SOFTWARE\\cdmenu-wintest-none", "Text"), "");
  CleanUp();
}

WT_TEST(HiveTextSelectsTheRoot) {
  CleanUp();
  RawSet(HKEY_CURRENT_USER, "Where", REG_SZ, "user", 5);
  RawSet(HKEY_LOCAL_MACHINE, "Where", REG_SZ, "machine", 8);
  cdmenu::win32::Win32Registry win;
  RegistryAccess reg(win);
  WT_CHECK_EQ(reg.GetRegString(kKey, "Where"), "machine");
  WT_CHECK_EQ(reg.GetRegString(kKey, "Where", cdmenu::HiveFromText("&H80000001")), "user");
  CleanUp();
}

WT_TEST(SetRegStringCreatesAMissingKeyUnderCurrentUser) {
  CleanUp();
  cdmenu::win32::Win32Registry win;
  RegistryAccess reg(win);
  std::string deep = std::string(kKey) + "\\A\\B";
  WT_CHECK(reg.SetRegString(deep, "V", "1", kHkeyCurrentUser));
  WT_CHECK(RawExists(HKEY_CURRENT_USER, deep, "V"));
  WT_CHECK(!RawExists(HKEY_LOCAL_MACHINE, deep, "V"));
  WT_CHECK_EQ(reg.GetRegString(deep, "V", kHkeyCurrentUser), "1");
  CleanUp();
}

WT_TEST(BlankDataDeletesTheValue) {
  CleanUp();
  cdmenu::win32::Win32Registry win;
  RegistryAccess reg(win);
  WT_CHECK(reg.SetRegString(kKey, "V", "x"));
  WT_CHECK(reg.SetRegString(kKey, "V", "  "));
  WT_CHECK(!RawExists(HKEY_LOCAL_MACHINE, kKey, "V"));
  // Deleting reports whether something was deleted, so the second blank write returns false. A
  // blank write to a missing key must also fail without creating that key, which the open below
  // checks.
  WT_CHECK(!reg.SetRegString(kKey, "V", " "));  // already gone
  WT_CHECK(!reg.SetRegString("SOFTWARE\\cdmenu-wintest-none", "V", ""));
  HKEY key;
  WT_CHECK(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\cdmenu-wintest-none", 0, KEY_READ, &key) !=
           ERROR_SUCCESS);
  CleanUp();
}

WT_TEST(DwordDeleteAndCreate) {
  CleanUp();
  cdmenu::win32::Win32Registry win;
  RegistryAccess reg(win);
  // Four different bytes, so a wrong byte order would show in the value read back.
  WT_CHECK(reg.SetRegDword(REG_DWORD, kKey, "N", 0x01020304u));
  HKEY key;
  DWORD value = 0, size = 4, type = 0;
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key);
  RegQueryValueExA(key, "N", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  WT_CHECK_EQ(value, 0x01020304u);
  WT_CHECK_EQ(type, static_cast<DWORD>(REG_DWORD));
  WT_CHECK(reg.DeleteRegValue(kKey, "N"));
  WT_CHECK(!reg.DeleteRegValue(kKey, "N"));
  std::string fresh = std::string(kKey) + "\\Fresh";
  // The results match the registry's own disposition codes: 1 for a key newly created, 2 for one
  // that was already there.
  WT_CHECK_EQ(reg.CreateRegKey(fresh), 1u);
  WT_CHECK_EQ(reg.CreateRegKey(fresh), 2u);
  CleanUp();
}

WT_TEST(SubkeySearchIgnoresCase) {
  CleanUp();
  cdmenu::win32::Win32Registry win;
  RegistryAccess reg(win);
  std::string pci = std::string(kKey) + "\\Enum\\PCI";
  reg.CreateRegKey(pci + "\\VEN_8086&DEV_1533&SUBSYS_00008086");
  // "Instance" lies two levels below the searched key, so the search for it must fail: only direct
  // subkeys count. Empty text matches as long as the searched key itself exists.
  reg.CreateRegKey(pci + "\\VEN_10DE&DEV_1EB8\\Instance");
  WT_CHECK(reg.RegSubkeyExists(pci, "ven_10de&dev_1eb8"));
  WT_CHECK(reg.RegSubkeyExists(pci, "subsys_0000"));
  WT_CHECK(reg.RegSubkeyExists(pci, ""));
  WT_CHECK(!reg.RegSubkeyExists(pci, "instance"));
  WT_CHECK(!reg.RegSubkeyExists(pci, "ven_1002"));
  WT_CHECK(!reg.RegSubkeyExists(pci + "\\Missing", ""));
  CleanUp();
}

}  // namespace
