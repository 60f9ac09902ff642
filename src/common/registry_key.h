// An open registry key that closes itself, as the Windows wrappers' keys do:
// every caller of the portable registry holds its keys in one of these, so
// no key is closed by hand.
#pragma once

#include <string>

#include "platform/registry.h"

namespace cdmenu {

class RegistryKey {
 public:
  explicit RegistryKey(platform::Registry& registry) : registry_(registry) {}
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

  // For the registry calls that hand out a key: the place to put it (any
  // key held before is closed first).
  platform::RegKeyHandle* out() {
    Close();
    return &handle_;
  }
  platform::RegKeyHandle get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }

  void Close() {
    if (handle_ != 0) registry_.CloseKey(handle_);
    handle_ = 0;
  }

 private:
  platform::Registry& registry_;
  platform::RegKeyHandle handle_ = 0;
};

}  // namespace cdmenu
