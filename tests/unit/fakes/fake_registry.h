// An in-memory registry with hives. Key and value names ignore letter case,
// as the system's do; access rights and buffer sizes are checked the same way.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace cdmenu::testing {

class FakeRegistry : public platform::Registry {
 public:
  FakeRegistry();
  ~FakeRegistry() override;

  // Test set-up and inspection. Paths are "SOFTWARE\Maker" under a hive.
  void SetString(uint32_t hive, const std::string& path, const std::string& name,
                 const std::string& text);  // stored with its terminating zero
  void SetRaw(uint32_t hive, const std::string& path, const std::string& name, uint32_t type,
              const std::string& bytes);
  void AddKey(uint32_t hive, const std::string& path);
  bool HasKey(uint32_t hive, const std::string& path) const;
  bool HasValue(uint32_t hive, const std::string& path, const std::string& name) const;
  // Raw bytes of a value; empty when missing.
  std::string Raw(uint32_t hive, const std::string& path, const std::string& name) const;
  uint32_t Type(uint32_t hive, const std::string& path, const std::string& name) const;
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
  struct Value {
    std::string name;
    uint32_t type;
    std::string data;
  };
  struct Key {
    std::string name;
    std::map<std::string, Value> values;  // by lower-case name
    std::vector<std::unique_ptr<Key>> subkeys;
  };
  struct Open {
    Key* key;
    uint32_t access;
  };

  // The key at hive\path; missing keys are made when `create` is set
  // (*created then tells whether one was), else the walk gives null.
  Key* Walk(uint32_t hive, const std::string& path, bool create, bool* created) const;
  Key* Find(uint32_t hive, const std::string& path) const;
  Key* Make(uint32_t hive, const std::string& path, bool* created);
  Open* Lookup(platform::RegKeyHandle key);

  bool Refused(uint32_t hive, uint32_t access) const;

  std::map<uint32_t, std::unique_ptr<Key>> hives_;
  std::vector<uint32_t> read_only_hives_;
  std::map<platform::RegKeyHandle, Open> handles_;
  platform::RegKeyHandle next_handle_ = 0x100;
};

}  // namespace cdmenu::testing
