/*
 * Keeps a tree of keys for each known hive and answers registry calls from it with Windows error
 * codes. Paths become keys in Walk, which Find uses to look and Make uses to create. Tests fill
 * and inspect the tree directly by hive and path, without access checks. The program's calls first
 * get a handle from OpenKey or CreateKey, which stores the key and the access asked for; the value
 * and enumeration calls then check that stored access. Key and value names match without regard to
 * case.
 */
#include "fakes/fake_registry.h"

#include "common/text.h"

namespace cdmenu::testing {
namespace {

constexpr uint32_t kQueryValue = 0x0001;
constexpr uint32_t kSetValue = 0x0002;
constexpr uint32_t kEnumerateSubKeys = 0x0008;

// Empty parts are dropped, so "\\A\\\\B\\" gives A and B. An empty path gives no parts, which Walk
// takes as the root of the hive.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    // After the last part this is one past the size, which ends the loop.
    start = end + 1;
  }
  return parts;
}

}  // namespace

FakeRegistry::FakeRegistry() {
  // Only these hives exist: for another, Walk returns null and OpenKey reports an invalid handle.
  for (uint32_t hive : {platform::kHkeyClassesRoot, platform::kHkeyCurrentUser,
                        platform::kHkeyLocalMachine, platform::kHkeyUsers}) {
    hives_[hive] = std::make_unique<Key>();
  }
}

FakeRegistry::~FakeRegistry() = default;

// Goes down one part at a time. Without `create` the first missing part ends the search with null;
// with it, that part and those after it are added. If only "Software" exists, making
// "SOFTWARE\\A\\B" reuses it and adds A and B.
FakeRegistry::Key* FakeRegistry::Walk(uint32_t hive, const std::string& path, bool create,
                                      bool* created) const {
  auto it = hives_.find(hive);
  if (it == hives_.end()) return nullptr;
  Key* key = it->second.get();
  if (created) *created = false;
  for (const std::string& part : Split(path)) {
    Key* next = nullptr;
    for (const auto& sub : key->subkeys) {
      // At most one subkey can match, since a new one is added only when none did. The spelling of
      // the first creation is kept.
      if (ToLower(sub->name) == ToLower(part)) next = sub.get();
    }
    if (!next) {
      if (!create) return nullptr;
      key->subkeys.push_back(std::make_unique<Key>());
      next = key->subkeys.back().get();
      next->name = part;
      // A new key has no subkeys, so once one part is missing the rest are too. True therefore
      // also means that the last key is new.
      if (created) *created = true;
    }
    key = next;
  }
  return key;
}

FakeRegistry::Key* FakeRegistry::Find(uint32_t hive, const std::string& path) const {
  return Walk(hive, path, false, nullptr);
}

FakeRegistry::Key* FakeRegistry::Make(uint32_t hive, const std::string& path, bool* created) {
  return Walk(hive, path, true, created);
}

void FakeRegistry::SetString(uint32_t hive, const std::string& path, const std::string& name,
                             const std::string& text) {
  // The ending NUL is part of the data, as Windows stores texts: "1" becomes two bytes, and Raw
  // returns both.
  SetRaw(hive, path, name, platform::kRegSz, text + std::string(1, '\0'));
}

void FakeRegistry::SetRaw(uint32_t hive, const std::string& path, const std::string& name,
                          uint32_t type, const std::string& bytes) {
  bool created;
  // The map key is in lower case while Value keeps the given spelling, so a write in another case
  // replaces the value, type included.
  Make(hive, path, &created)->values[ToLower(name)] = Value{name, type, bytes};
}

void FakeRegistry::AddKey(uint32_t hive, const std::string& path) {
  bool created;
  Make(hive, path, &created);
}

bool FakeRegistry::HasKey(uint32_t hive, const std::string& path) const {
  return Find(hive, path) != nullptr;
}

bool FakeRegistry::HasValue(uint32_t hive, const std::string& path, const std::string& name) const {
  Key* key = Find(hive, path);
  return key && key->values.count(ToLower(name));
}

// A missing key or value gives the same empty string as a value without data; HasValue tells them
// apart.
std::string FakeRegistry::Raw(uint32_t hive, const std::string& path,
                              const std::string& name) const {
  Key* key = Find(hive, path);
  if (!key) return std::string();
  auto it = key->values.find(ToLower(name));
  return it == key->values.end() ? std::string() : it->second.data;
}

uint32_t FakeRegistry::Type(uint32_t hive, const std::string& path, const std::string& name) const {
  Key* key = Find(hive, path);
  if (!key) return 0;
  auto it = key->values.find(ToLower(name));
  return it == key->values.end() ? 0 : it->second.type;
}

FakeRegistry::Open* FakeRegistry::Lookup(platform::RegKeyHandle key) {
  auto it = handles_.find(key);
  return it == handles_.end() ? nullptr : &it->second;
}

// Looks only at the rights that change something, so a read-only hive can still be opened for
// reading. One write right among the bits asked for refuses the whole request.
bool FakeRegistry::Refused(uint32_t hive, uint32_t access) const {
  // KEY_SET_VALUE, KEY_CREATE_SUB_KEY, DELETE, WRITE_DAC, WRITE_OWNER
  constexpr uint32_t kWriteAccess = 0x0002 | 0x0004 | 0x00010000 | 0x00040000 | 0x00080000;
  for (uint32_t read_only : read_only_hives_) {
    if (read_only == hive && (access & kWriteAccess)) return true;
  }
  return false;
}

long FakeRegistry::OpenKey(uint32_t hive, const std::string& path, uint32_t access,
                           platform::RegKeyHandle* key) {
  if (!hives_.count(hive)) return platform::kErrorInvalidHandle;
  // Comes before the search, so asking to write to a missing key of a read-only hive gives access
  // denied, not file not found.
  if (Refused(hive, access)) return platform::kErrorAccessDenied;
  Key* found = Find(hive, path);
  if (!found) return platform::kErrorFileNotFound;
  *key = next_handle_++;
  // Later calls go by this access and do not look at the read-only hives again.
  handles_[*key] = Open{found, access};
  return platform::kErrorSuccess;
}

long FakeRegistry::CreateKey(uint32_t hive, const std::string& path, uint32_t access,
                             platform::RegKeyHandle* key, uint32_t* disposition) {
  if (!hives_.count(hive)) return platform::kErrorInvalidHandle;
  if (Refused(hive, access)) return platform::kErrorAccessDenied;
  bool created;
  Key* made = Make(hive, path, &created);
  *key = next_handle_++;
  handles_[*key] = Open{made, access};
  *disposition = created ? platform::kRegCreatedNewKey : platform::kRegOpenedExistingKey;
  return platform::kErrorSuccess;
}

long FakeRegistry::QueryValue(platform::RegKeyHandle key, const std::string& name, size_t capacity,
                              uint32_t* type, std::string* data) {
  Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kQueryValue)) return platform::kErrorAccessDenied;
  auto it = open->key->values.find(ToLower(name));
  if (it == open->key->values.end()) return platform::kErrorFileNotFound;
  // Data of exactly `capacity` bytes fits. On an error `type` and `data` keep their old contents.
  if (it->second.data.size() > capacity) return platform::kErrorMoreData;
  *type = it->second.type;
  *data = it->second.data;
  return platform::kErrorSuccess;
}

long FakeRegistry::SetValue(platform::RegKeyHandle key, const std::string& name, uint32_t type,
                            const std::string& data) {
  Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kSetValue)) return platform::kErrorAccessDenied;
  open->key->values[ToLower(name)] = Value{name, type, data};
  return platform::kErrorSuccess;
}

long FakeRegistry::DeleteValue(platform::RegKeyHandle key, const std::string& name) {
  Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kSetValue)) return platform::kErrorAccessDenied;
  return open->key->values.erase(ToLower(name)) ? platform::kErrorSuccess
                                                : platform::kErrorFileNotFound;
}

long FakeRegistry::EnumKey(platform::RegKeyHandle key, uint32_t index, size_t capacity,
                           std::string* name) {
  Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kEnumerateSubKeys)) return platform::kErrorAccessDenied;
  // Subkeys are numbered in the order of their creation. This result is what ends a caller's loop
  // over them.
  if (index >= open->key->subkeys.size()) return platform::kErrorNoMoreItems;
  const std::string& sub = open->key->subkeys[index]->name;
  // The capacity includes the ending NUL, so "Agent" needs 6.
  if (sub.size() + 1 > capacity) return platform::kErrorMoreData;
  *name = sub;
  return platform::kErrorSuccess;
}

// A handle closed a second time is no longer in the table and counts as invalid.
long FakeRegistry::CloseKey(platform::RegKeyHandle key) {
  return handles_.erase(key) ? platform::kErrorSuccess : platform::kErrorInvalidHandle;
}

}  // namespace cdmenu::testing
