// The registry through the ANSI Win32 calls, without registry-view flags.
#pragma once

#include "platform/registry.h"

namespace cdmenu::win32 {

// Keeps no state of its own: open keys live in the handles the caller holds.
class Win32Registry : public platform::Registry {
 public:
  long OpenKey(uint32_t hive, const std::string& path, uint32_t access,
               platform::RegKeyHandle* key) override;
  long CreateKey(uint32_t hive, const std::string& path, uint32_t access,
                 platform::RegKeyHandle* key, uint32_t* disposition) override;
  // `capacity` is the largest value accepted, in bytes; a longer one is reported as an error, not
  // cut short.
  long QueryValue(platform::RegKeyHandle key, const std::string& name, size_t capacity,
                  uint32_t* type, std::string* data) override;
  long SetValue(platform::RegKeyHandle key, const std::string& name, uint32_t type,
                const std::string& data) override;
  long DeleteValue(platform::RegKeyHandle key, const std::string& name) override;
  // Callers count `index` up from 0 until an error comes back; past the last subkey it is
  // ERROR_NO_MORE_ITEMS.
  long EnumKey(platform::RegKeyHandle key, uint32_t index, size_t capacity,
               std::string* name) override;
  long CloseKey(platform::RegKeyHandle key) override;
};

}  // namespace cdmenu::win32
