// A registry held in memory: the keys and values a `.reg` export names,
// loaded into the run of one CD. Key and value names ignore letter case, as
// the system's do; subkeys are listed in alphabetical order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace cdcheck {

struct RegistryValue {
  std::string name;  // as written; "" is the key's default value
  uint32_t type = 0;
  std::string data;  // raw bytes as the system returns them
};

struct RegistryKey {
  uint32_t hive = 0;
  std::string path;                             // as first written, "SOFTWARE\Maker"
  std::map<std::string, RegistryValue> values;  // by lower-case name
};

class RegistryImage {
 public:
  // Creates the key and every key above it; returns it.
  RegistryKey& AddKey(uint32_t hive, const std::string& path);
  // Removes the key and every key below it.
  void DeleteKey(uint32_t hive, const std::string& path);
  // nullptr when there is no such key.
  RegistryKey* Find(uint32_t hive, const std::string& path);
  const RegistryKey* Find(uint32_t hive, const std::string& path) const;
  // The names of the direct subkeys, in alphabetical order (ignoring case).
  std::vector<std::string> Subkeys(uint32_t hive, const std::string& path) const;

  void SetValue(uint32_t hive, const std::string& path, const std::string& name, uint32_t type,
                const std::string& data);
  // A string value, stored with its terminating zero.
  void SetString(uint32_t hive, const std::string& path, const std::string& name,
                 const std::string& text);
  void DeleteValue(uint32_t hive, const std::string& path, const std::string& name);
  // nullptr when the key or the value is missing.
  const RegistryValue* Value(uint32_t hive, const std::string& path, const std::string& name) const;

  const std::map<std::string, RegistryKey>& keys() const { return keys_; }

 private:
  static std::string Id(uint32_t hive, const std::string& path);
  std::map<std::string, RegistryKey> keys_;  // by hive and lower-case path
};

// The system's registry interface over an image: what the program writes
// changes the image. Every handle is a key's identity; no access rights are
// checked (the run acts as an administrator).
class ImageRegistry : public cdmenu::platform::Registry {
 public:
  explicit ImageRegistry(RegistryImage image) : image_(std::move(image)) {}
  RegistryImage& image() { return image_; }

  long OpenKey(uint32_t hive, const std::string& path, uint32_t access,
               cdmenu::platform::RegKeyHandle* key) override;
  long CreateKey(uint32_t hive, const std::string& path, uint32_t access,
                 cdmenu::platform::RegKeyHandle* key, uint32_t* disposition) override;
  long QueryValue(cdmenu::platform::RegKeyHandle key, const std::string& name, size_t capacity,
                  uint32_t* type, std::string* data) override;
  long SetValue(cdmenu::platform::RegKeyHandle key, const std::string& name, uint32_t type,
                const std::string& data) override;
  long DeleteValue(cdmenu::platform::RegKeyHandle key, const std::string& name) override;
  long EnumKey(cdmenu::platform::RegKeyHandle key, uint32_t index, size_t capacity,
               std::string* name) override;
  long CloseKey(cdmenu::platform::RegKeyHandle key) override;

 private:
  struct Open {
    uint32_t hive;
    std::string path;
  };
  const Open* Lookup(cdmenu::platform::RegKeyHandle key) const;

  RegistryImage image_;
  std::map<cdmenu::platform::RegKeyHandle, Open> handles_;
  cdmenu::platform::RegKeyHandle next_handle_ = 0x100;
};

}  // namespace cdcheck
