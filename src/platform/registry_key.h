// An open registry key that closes itself, as the Windows wrappers' keys do.
// Every caller of the portable registry holds its keys in one of these and
// asks through it: no caller sees a key handle, and no key is closed by hand.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"

namespace cdmenu::platform {

class RegistryKey {
 public:
  explicit RegistryKey(Registry& registry) : registry_(registry) {}
  ~RegistryKey() { Close(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens `path` of `hive` with `access`, closing any key held before; the
  // registry's result (kErrorSuccess when the key is open). On failure no
  // key is held.
  long Open(uint32_t hive, const std::string& path, uint32_t access) {
    Close();
    return registry_.OpenKey(hive, path, access, &handle_);
  }
  // Opens `path`, making the keys that are missing; *disposition tells
  // whether it was made. As Open otherwise.
  long Create(uint32_t hive, const std::string& path, uint32_t access, uint32_t* disposition) {
    Close();
    return registry_.CreateKey(hive, path, access, &handle_, disposition);
  }
  bool is_open() const { return handle_ != 0; }

  // The registry's calls on the open key, with their results.
  long QueryValue(const std::string& name, size_t capacity, uint32_t* type, std::string* data) {
    return registry_.QueryValue(handle_, name, capacity, type, data);
  }
  long SetValue(const std::string& name, uint32_t type, const std::string& data) {
    return registry_.SetValue(handle_, name, type, data);
  }
  long DeleteValue(const std::string& name) { return registry_.DeleteValue(handle_, name); }
  long EnumKey(uint32_t index, size_t capacity, std::string* name) {
    return registry_.EnumKey(handle_, index, capacity, name);
  }

  void Close() {
    if (handle_ != 0) registry_.CloseKey(handle_);
    handle_ = 0;
  }

 private:
  Registry& registry_;
  RegKeyHandle handle_ = 0;
};

}  // namespace cdmenu::platform
