/*
 * Wraps registry calls so that callers get plain values instead of error codes. Each routine that
 * touches the registry works through a key handle local to the call, so no open key is carried
 * from one call to the next; only the registry reference is shared. Reads and deletions need an
 * existing key, while writes of data go through OpenForWrite, which can fall back on CreateRegKey.
 */
#include "common/registry_access.h"

#include "common/text.h"

namespace cdmenu {
namespace {

using platform::RegistryKey;

constexpr size_t kValueBufferBytes = 1024;
constexpr size_t kSubkeyNameChars = 1024;

// Lays the number out lowest byte first, whatever the byte order of the processor: 0x12345678
// becomes 78 56 34 12.
std::string DwordBytes(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

}  // namespace

uint32_t HiveOrLocalMachine(const std::string& text) {
  return text.empty() ? platform::kHkeyLocalMachine : HiveFromText(text);
}

std::string RegistryAccess::GetRegString(const std::string& key, const std::string& value,
                                         uint32_t hive) {
  RegistryKey handle(registry_);
  if (handle.Open(hive, key, platform::kKeyRead) != platform::kErrorSuccess) return std::string();
  uint32_t type = 0;
  std::string data;
  // The check for empty data also guards the pop_back below, which is undefined on an empty
  // string.
  if (handle.QueryValue(value, kValueBufferBytes, &type, &data) != platform::kErrorSuccess ||
      data.empty()) {
    return std::string();
  }
  data.pop_back();  // a string value's terminating zero (a number loses its last byte)
  return data;
}

// Only a missing or bad key leads to creation; another error, such as refused access, fails at
// once. CreateRegKey works on a handle of its own, so the key must be opened again here before the
// caller can use it.
bool RegistryAccess::OpenForWrite(RegistryKey& handle, const std::string& key, uint32_t hive) {
  long error = handle.Open(hive, key, platform::kKeySetValue);
  if (error == platform::kErrorFileNotFound || error == platform::kErrorBadKey) {
    if (CreateRegKey(key, hive) == 0) return false;
    error = handle.Open(hive, key, platform::kKeySetValue);
  }
  return error == platform::kErrorSuccess;
}

std::optional<RegistryValue> RegistryAccess::ReadRegValue(const std::string& key,
                                                          const std::string& value, uint32_t hive) {
  RegistryKey handle(registry_);
  if (handle.Open(hive, key, platform::kKeyRead) != platform::kErrorSuccess) return std::nullopt;
  RegistryValue read;
  if (handle.QueryValue(value, kValueBufferBytes, &read.type, &read.data) !=
      platform::kErrorSuccess) {
    return std::nullopt;
  }
  // A value with no data still gives a result here, whereas GetRegString returns the same empty
  // text for it as for a failure.
  return read;
}

bool RegistryAccess::SetRegValue(const std::string& key, const std::string& value,
                                 const RegistryValue& data, uint32_t hive) {
  RegistryKey handle(registry_);
  return OpenForWrite(handle, key, hive) &&
         handle.SetValue(value, data.type, data.data) == platform::kErrorSuccess;
}

bool RegistryAccess::SetRegString(const std::string& key, const std::string& value,
                                  const std::string& data, uint32_t hive) {
  RegistryKey handle(registry_);
  if (Trim(data).empty()) {
    // Opened directly, since OpenForWrite would create a missing key just to delete from it.
    if (handle.Open(hive, key, platform::kKeySetValue) != platform::kErrorSuccess) return false;
    return handle.DeleteValue(value) == platform::kErrorSuccess;
  }
  if (!OpenForWrite(handle, key, hive)) return false;
  std::string bytes = data;
  // The stored bytes include the terminating zero, which GetRegString takes off again: "abc" is
  // written as 4 bytes and read back as 3.
  bytes.push_back('\0');
  return handle.SetValue(value, platform::kRegSz, bytes) == platform::kErrorSuccess;
}

bool RegistryAccess::SetRegDword(uint32_t type, const std::string& key, const std::string& value,
                                 uint32_t data, uint32_t hive) {
  RegistryKey handle(registry_);
  if (!OpenForWrite(handle, key, hive)) return false;
  return handle.SetValue(value, type, DwordBytes(data)) == platform::kErrorSuccess;
}

bool RegistryAccess::DeleteRegValue(const std::string& key, const std::string& value,
                                    uint32_t hive) {
  RegistryKey handle(registry_);
  if (handle.Open(hive, key, platform::kKeyWrite) != platform::kErrorSuccess) return false;
  return handle.DeleteValue(value) == platform::kErrorSuccess;
}

uint32_t RegistryAccess::CreateRegKey(const std::string& key, uint32_t hive) {
  RegistryKey handle(registry_);
  uint32_t disposition = 0;
  if (handle.Create(hive, key, platform::kKeyWrite, &disposition) != platform::kErrorSuccess) {
    return 0;
  }
  return disposition;
}

bool RegistryAccess::RegSubkeyExists(const std::string& key, const std::string& search,
                                     uint32_t hive) {
  RegistryKey handle(registry_);
  if (handle.Open(hive, key, platform::kKeyRead) != platform::kErrorSuccess) return false;
  for (uint32_t index = 0;; ++index) {
    std::string name;
    long error = handle.EnumKey(index, kSubkeyNameChars, &name);
    // A name too long for the buffer does not end the search, so later subkeys are still looked
    // at; any other error, including running out of subkeys, means no match.
    if (error != platform::kErrorSuccess && error != platform::kErrorMoreData) return false;
    if (InStrI(name, search) > 0) return true;
  }
}

}  // namespace cdmenu
