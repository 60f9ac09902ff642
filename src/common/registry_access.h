// The registry routines the rest of the program uses. They report failure
// through their result only (empty text, false, 0), show nothing and write no
// log. The hive defaults to HKEY_LOCAL_MACHINE; configuration files give it as
// text, converted with HiveFromText.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/registry_key.h"

namespace cdmenu {

// The hive a configuration file names: HKEY_LOCAL_MACHINE for an empty
// text, else HiveFromText (raising 13 or 6 for a text that is not a 32-bit
// number).
uint32_t HiveOrLocalMachine(const std::string& text);

// A value as the registry holds it: its type and its bytes.
struct RegistryValue {
  uint32_t type = 0;
  std::string data;
};

class RegistryAccess {
 public:
  explicit RegistryAccess(platform::Registry& registry) : registry_(registry) {}

  // The value's data as text (at most 1024 bytes): a string value without its
  // terminating zero; a numeric value as its raw bytes less the last one.
  // Empty text when the key or the value cannot be read.
  std::string GetRegString(const std::string& key, const std::string& value,
                           uint32_t hive = platform::kHkeyLocalMachine);

  // Writes `data` untrimmed as a string value, creating a missing key once.
  // Data that is blank after trimming deletes the value instead (a missing key
  // is not created then). True when the write or the deletion succeeded.
  bool SetRegString(const std::string& key, const std::string& value, const std::string& data,
                    uint32_t hive = platform::kHkeyLocalMachine);

  // Writes a 4-byte value of the given type, creating a missing key once.
  bool SetRegDword(uint32_t type, const std::string& key, const std::string& value, uint32_t data,
                   uint32_t hive = platform::kHkeyLocalMachine);

  // The value's type and raw data (at most 1024 bytes); nullopt when the key
  // or the value cannot be read.
  std::optional<RegistryValue> ReadRegValue(const std::string& key, const std::string& value,
                                            uint32_t hive = platform::kHkeyLocalMachine);
  // Writes the value with its type and raw data as given, creating a missing
  // key once. True when the write succeeded.
  bool SetRegValue(const std::string& key, const std::string& value, const RegistryValue& data,
                   uint32_t hive = platform::kHkeyLocalMachine);
  // True when the value was deleted.
  bool DeleteRegValue(const std::string& key, const std::string& value,
                      uint32_t hive = platform::kHkeyLocalMachine);

  // 1 = key created, 2 = existing key opened, 0 = failure.
  uint32_t CreateRegKey(const std::string& key, uint32_t hive = platform::kHkeyLocalMachine);

  // True when the name of a direct subkey of `key` contains `search`
  // (ignoring case; an empty search text matches the first subkey).
  bool RegSubkeyExists(const std::string& key, const std::string& search,
                       uint32_t hive = platform::kHkeyLocalMachine);

 private:
  // Opens the key for setting values into `handle`, creating it once when it
  // or a path element is missing. False on failure.
  bool OpenForWrite(platform::RegistryKey& handle, const std::string& key, uint32_t hive);

  platform::Registry& registry_;
};

}  // namespace cdmenu
