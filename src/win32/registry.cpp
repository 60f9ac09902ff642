/*
 * Passes registry operations on to Win32 and returns its error codes unchanged, with 0 for
 * success. Handles travel as opaque values that are only cast here, so whoever opens or creates a
 * key must also close it. Results are written only when the call succeeds. Text goes through the
 * ANSI calls, except for a value whose folder name needs the wide one.
 */
#include "win32/registry.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "win32/ansi_paths.h"

namespace cdmenu::win32 {
namespace {

// Predefined keys are 32-bit values, sign-extended into a handle.
HKEY Hive(uint32_t hive) {
  // On 64-bit Windows 0x80000001 becomes 0xFFFFFFFF80000001; without the signed step the upper
  // half would be zero.
  return reinterpret_cast<HKEY>(
      static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(hive))));
}

HKEY Key(platform::RegKeyHandle key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

long Win32Registry::OpenKey(uint32_t hive, const std::string& path, uint32_t access,
                            platform::RegKeyHandle* key) {
  HKEY opened = nullptr;
  LONG error = RegOpenKeyExA(Hive(hive), path.c_str(), 0, access, &opened);
  if (error == ERROR_SUCCESS) *key = reinterpret_cast<platform::RegKeyHandle>(opened);
  return error;
}

long Win32Registry::CreateKey(uint32_t hive, const std::string& path, uint32_t access,
                              platform::RegKeyHandle* key, uint32_t* disposition) {
  HKEY created = nullptr;
  DWORD how = 0;
  // The call takes the class name as a non-const pointer, so a literal cannot be passed.
  char empty_class[] = "";
  LONG error = RegCreateKeyExA(Hive(hive), path.c_str(), 0, empty_class, REG_OPTION_NON_VOLATILE,
                               access, nullptr, &created, &how);
  if (error == ERROR_SUCCESS) {
    *key = reinterpret_cast<platform::RegKeyHandle>(created);
    *disposition = how;
  }
  return error;
}

long Win32Registry::QueryValue(platform::RegKeyHandle key, const std::string& name, size_t capacity,
                               uint32_t* type, std::string* data) {
  std::vector<BYTE> buffer(capacity);
  // Goes in as the room available and comes back as the bytes stored. A larger value gives
  // ERROR_MORE_DATA and leaves the outputs alone.
  DWORD size = static_cast<DWORD>(capacity);
  DWORD value_type = 0;
  LONG error = RegQueryValueExA(Key(key), name.c_str(), nullptr, &value_type, buffer.data(), &size);
  if (error == ERROR_SUCCESS) {
    *type = value_type;
    // Copied by length, so binary data and any stored terminating null are kept.
    data->assign(reinterpret_cast<const char*>(buffer.data()), size);
  }
  return error;
}

long Win32Registry::SetValue(platform::RegKeyHandle key, const std::string& name, uint32_t type,
                             const std::string& data) {
  // A text naming a folder the ANSI code page cannot hold (a command line run
  // at logon from such a CD folder) is stored with the folder's true name.
  WideText wide;
  // Only text ending in a null qualifies; the null is cut off for the lookup.
  if ((type == REG_SZ || type == REG_EXPAND_SZ) && !data.empty() && data.back() == '\0' &&
      TrueName(std::string_view(data.data(), data.size() - 1), &wide)) {
    // The wide call needs the value's name in wide form too.
    std::vector<wchar_t> name_wide = WideTextOf(name);
    return RegSetValueExW(Key(key), name_wide.data(), 0, type,
                          reinterpret_cast<const BYTE*>(wide.data()),
                          static_cast<DWORD>(wide.size() * sizeof(wchar_t)));
  }
  return RegSetValueExA(Key(key), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(data.size()));
}

long Win32Registry::DeleteValue(platform::RegKeyHandle key, const std::string& name) {
  return RegDeleteValueA(Key(key), name.c_str());
}

long Win32Registry::EnumKey(platform::RegKeyHandle key, uint32_t index, size_t capacity,
                            std::string* name) {
  std::vector<char> buffer(capacity + 1, '\0');
  // The size passed in counts the terminating null, the one returned does not: 256 admits names of
  // up to 255 characters.
  DWORD length = static_cast<DWORD>(capacity);
  LONG error =
      RegEnumKeyExA(Key(key), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
  if (error == ERROR_SUCCESS) name->assign(buffer.data(), length);
  return error;
}

long Win32Registry::CloseKey(platform::RegKeyHandle key) { return RegCloseKey(Key(key)); }

}  // namespace cdmenu::win32
