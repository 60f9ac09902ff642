// An in-memory registry with the four hives, for machines without Windows
// (the unit tests, cdcheck). Key and value names ignore letter case, as the
// system's do, and subkeys are listed in alphabetical order without it.
// Access rights and buffer sizes are checked as the system checks them.
// Copying a registry copies its keys, values and refused hives, not its open
// handles.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace cdmenu::headless {

struct RegistryValue {
  std::string name;  // as written; "" is the key's default value
  uint32_t type = 0;
  std::string data;  // raw bytes as the system returns them
};

class Registry : public platform::Registry {
 public:
  Registry() = default;
  Registry(const Registry& other);
  Registry& operator=(const Registry& other);

  // Set-up and inspection. Paths are "SOFTWARE\Maker" under a hive; a key is
  // made with every key above it.
  void SetString(uint32_t hive, const std::string& path, const std::string& name,
                 const std::string& text);  // stored with its terminating zero
  void SetRaw(uint32_t hive, const std::string& path, const std::string& name, uint32_t type,
              const std::string& bytes);
  void AddKey(uint32_t hive, const std::string& path);
  // Removes the key and every key below it.
  void DeleteKey(uint32_t hive, const std::string& path);
  // Removes one value; nothing happens when it is missing.
  void DeleteValue(uint32_t hive, const std::string& path, const std::string& name);
  bool HasKey(uint32_t hive, const std::string& path) const;
  bool HasValue(uint32_t hive, const std::string& path, const std::string& name) const;
  // nullptr when the key or the value is missing.
  const RegistryValue* Value(uint32_t hive, const std::string& path, const std::string& name) const;
  // Raw bytes of a value; empty when missing.
  std::string Raw(uint32_t hive, const std::string& path, const std::string& name) const;
  // Type of a value; 0 when missing.
  uint32_t Type(uint32_t hive, const std::string& path, const std::string& name) const;
  // The names of the direct subkeys, in alphabetical order (ignoring case).
  std::vector<std::string> Subkeys(uint32_t hive, const std::string& path) const;
  int open_keys() const { return static_cast<int>(handles_.size()); }
  // Keys of the hive open for reading only from now on, as HKEY_LOCAL_MACHINE
  // for a user without administrator rights: opening or creating a key for
  // writing is refused with access denied.
  void RefuseWrites(uint32_t hive) { read_only_hives_.push_back(hive); }

  long OpenKey(uint32_t hive, const std::string& path, uint32_t access,
               platform::RegKeyHandle* key) override;
  long CreateKey(uint32_t hive, const std::string& path, uint32_t access,
                 platform::RegKeyHandle* key, uint32_t* disposition) override;
  long QueryValue(platform::RegKeyHandle key, const std::string& name, size_t capacity,
                  uint32_t* type, std::string* data) override;
  long SetValue(platform::RegKeyHandle key, const std::string& name, uint32_t type,
                const std::string& data) override;
  long DeleteValue(platform::RegKeyHandle key, const std::string& name) override;
  long EnumKey(platform::RegKeyHandle key, uint32_t index, size_t capacity,
               std::string* name) override;
  long CloseKey(platform::RegKeyHandle key) override;

 private:
  struct Key {
    std::string path;                             // as first written
    std::map<std::string, RegistryValue> values;  // by lower-case name
  };
  struct Open {
    uint32_t hive;
    std::string path;
    uint32_t access;
  };

  // Hive and lower-case path: the keys of one parent lie together, in order.
  static std::string Id(uint32_t hive, const std::string& path);
  Key& Make(uint32_t hive, const std::string& path, bool* created);
  const Key* Find(uint32_t hive, const std::string& path) const;
  const Open* Lookup(platform::RegKeyHandle key) const;
  bool Refused(uint32_t hive, uint32_t access) const;

  std::map<std::string, Key> keys_;  // by Id
  std::vector<uint32_t> read_only_hives_;
  std::map<platform::RegKeyHandle, Open> handles_;
  platform::RegKeyHandle next_handle_ = 0x100;
};

}  // namespace cdmenu::headless
