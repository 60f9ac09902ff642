// The registry as the system offers it: ANSI names, hives as 32-bit numbers,
// keys opened without any registry-view flag. Every call returns the system's
// error code (0 on success) and leaves its out-arguments unchanged on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cdmenu::platform {

using RegKeyHandle = std::uintptr_t;

constexpr uint32_t kHkeyClassesRoot = 0x80000000u;
constexpr uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr uint32_t kHkeyLocalMachine = 0x80000002u;
constexpr uint32_t kHkeyUsers = 0x80000003u;

constexpr uint32_t kKeyRead = 0x20019;
constexpr uint32_t kKeySetValue = 0x0002;
constexpr uint32_t kKeyWrite = 0x20006;

constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorMoreData = 234;
constexpr long kErrorNoMoreItems = 259;
constexpr long kErrorBadKey = 1010;

constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

constexpr uint32_t kRegCreatedNewKey = 1;
constexpr uint32_t kRegOpenedExistingKey = 2;

class Registry {
 public:
  virtual ~Registry() = default;

  virtual long OpenKey(uint32_t hive, const std::string& path, uint32_t access,
                       RegKeyHandle* key) = 0;
  // Creates or opens hive\path (non-volatile, empty class, default security).
  virtual long CreateKey(uint32_t hive, const std::string& path, uint32_t access, RegKeyHandle* key,
                         uint32_t* disposition) = 0;
  // Reads a value's raw bytes. `capacity` is the buffer size passed to the
  // system: data larger than that fails with kErrorMoreData.
  virtual long QueryValue(RegKeyHandle key, const std::string& name, size_t capacity,
                          uint32_t* type, std::string* data) = 0;
  virtual long SetValue(RegKeyHandle key, const std::string& name, uint32_t type,
                        const std::string& data) = 0;
  virtual long DeleteValue(RegKeyHandle key, const std::string& name) = 0;
  // Name of the direct subkey at `index`, into a buffer of `capacity` characters.
  virtual long EnumKey(RegKeyHandle key, uint32_t index, size_t capacity, std::string* name) = 0;
  virtual long CloseKey(RegKeyHandle key) = 0;
};

}  // namespace cdmenu::platform
