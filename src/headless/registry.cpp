/*
 * Holds the registry as one flat, ordered map from a folded text id to a key, with no tree of
 * nodes. An id starts with its parent's id and a backslash, so a scan from that prefix finds
 * everything below a key. Methods that take a hive and path work on the map without access checks.
 * Those that take a handle first look up the hive, path and rights that OpenKey or CreateKey
 * recorded for it, then use the path methods.
 */
#include "headless/registry.h"

#include <cstdio>

#include "common/text.h"

namespace cdmenu::headless {
namespace {

constexpr uint32_t kQueryValue = 0x0001;
constexpr uint32_t kSetValue = 0x0002;
constexpr uint32_t kEnumerateSubKeys = 0x0008;
// KEY_SET_VALUE, KEY_CREATE_SUB_KEY, DELETE, WRITE_DAC, WRITE_OWNER
constexpr uint32_t kWriteAccess = 0x0002 | 0x0004 | 0x00010000 | 0x00040000 | 0x00080000;

// OpenKey, CreateKey and HasKey accept only these hives; the setters by path do not check.
bool KnownHive(uint32_t hive) {
  return hive == platform::kHkeyClassesRoot || hive == platform::kHkeyCurrentUser ||
         hive == platform::kHkeyLocalMachine || hive == platform::kHkeyUsers;
}

// The path without doubled, leading or trailing backslashes.
std::string Clean(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  // Runs were collapsed above, so at most one backslash is left to drop: "\A\\B\" gives "A\B".
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace

// Handles are not copied: a handle belongs to the registry that gave it out.
Registry::Registry(const Registry& other)
    : platform::Registry(), keys_(other.keys_), read_only_hives_(other.read_only_hives_) {}

// Handles already open on this object stay open and now act on the keys taken over.
Registry& Registry::operator=(const Registry& other) {
  keys_ = other.keys_;
  read_only_hives_ = other.read_only_hives_;
  return *this;
}

// The hive in eight hex digits, then the cleaned path in lower case: hive 0x80000002 with
// "Software\X" gives "80000002\software\x". An empty path gives the hive's own id, without a
// backslash.
std::string Registry::Id(uint32_t hive, const std::string& path) {
  char head[16];
  std::snprintf(head, sizeof head, "%08x", static_cast<unsigned>(hive));
  std::string clean = Clean(path);
  return clean.empty() ? std::string(head) : std::string(head) + "\\" + ToLower(clean);
}

// Walks the path from the top and adds each missing level, so a key's parents exist whenever it
// does. For "A\B" the parts are "A", then "A\B". The reference stays valid while other keys are
// added, as map entries do not move.
Registry::Key& Registry::Make(uint32_t hive, const std::string& path, bool* created) {
  std::string clean = Clean(path);
  *created = false;
  Key* key = nullptr;
  size_t end = 0;
  while (true) {
    end = clean.find('\\', end);
    std::string part = clean.substr(0, end);
    auto [it, added] = keys_.try_emplace(Id(hive, part));
    if (added) {
      // The spelling that first made the key is kept for Subkeys; a later one in another case
      // finds the same entry.
      it->second.path = part;
      *created = true;
    }
    key = &it->second;
    if (end == std::string::npos) break;
    ++end;
  }
  return *key;
}

const Registry::Key* Registry::Find(uint32_t hive, const std::string& path) const {
  auto it = keys_.find(Id(hive, path));
  return it == keys_.end() ? nullptr : &it->second;
}

void Registry::SetString(uint32_t hive, const std::string& path, const std::string& name,
                         const std::string& text) {
  // The terminating null is part of the stored data, as Windows keeps it: "WinNT" takes 6 bytes,
  // and QueryValue counts all of them.
  SetRaw(hive, path, name, platform::kRegSz, text + std::string(1, '\0'));
}

void Registry::SetRaw(uint32_t hive, const std::string& path, const std::string& name,
                      uint32_t type, const std::string& bytes) {
  bool created;
  // Makes missing keys on the way and replaces a value whose name differs only in case, taking the
  // new spelling.
  Make(hive, path, &created).values[ToLower(name)] = RegistryValue{name, type, bytes};
}

void Registry::AddKey(uint32_t hive, const std::string& path) {
  bool created;
  Make(hive, path, &created);
}

void Registry::DeleteKey(uint32_t hive, const std::string& path) {
  std::string id = Id(hive, path);
  keys_.erase(id);
  // The backslash keeps siblings out: deleting "a" takes "a\b" but not "ab". The scan starts here
  // and not at the id because "a-b" sorts between "a" and "a\b".
  const std::string below = id + "\\";
  for (auto it = keys_.lower_bound(below);
       it != keys_.end() && it->first.compare(0, below.size(), below) == 0;) {
    it = keys_.erase(it);
  }
}

void Registry::DeleteValue(uint32_t hive, const std::string& path, const std::string& name) {
  auto it = keys_.find(Id(hive, path));
  if (it != keys_.end()) it->second.values.erase(ToLower(name));
}

bool Registry::HasKey(uint32_t hive, const std::string& path) const {
  // A hive's root exists even when nothing was ever written below it.
  return KnownHive(hive) && (Clean(path).empty() || Find(hive, path) != nullptr);
}

bool Registry::HasValue(uint32_t hive, const std::string& path, const std::string& name) const {
  return Value(hive, path, name) != nullptr;
}

// The pointer leads into the stored value, so deleting the value or its key leaves it dangling.
const RegistryValue* Registry::Value(uint32_t hive, const std::string& path,
                                     const std::string& name) const {
  const Key* key = Find(hive, path);
  if (!key) return nullptr;
  auto it = key->values.find(ToLower(name));
  return it == key->values.end() ? nullptr : &it->second;
}

std::string Registry::Raw(uint32_t hive, const std::string& path, const std::string& name) const {
  const RegistryValue* value = Value(hive, path, name);
  return value ? value->data : std::string();
}

uint32_t Registry::Type(uint32_t hive, const std::string& path, const std::string& name) const {
  const RegistryValue* value = Value(hive, path, name);
  // Zero is also the number of REG_NONE; HasValue tells a missing value apart.
  return value ? value->type : 0;
}

std::vector<std::string> Registry::Subkeys(uint32_t hive, const std::string& path) const {
  std::vector<std::string> names;
  const std::string below = Id(hive, path) + "\\";
  for (auto it = keys_.lower_bound(below);
       it != keys_.end() && it->first.compare(0, below.size(), below) == 0; ++it) {
    // Another backslash past the prefix marks a deeper key: below "a", "a\b" is listed and "a\b\c"
    // is not.
    if (it->first.find('\\', below.size()) != std::string::npos) continue;
    const std::string& full = it->second.path;
    // A key right under the hive has no backslash; npos + 1 wraps to 0 and the whole path is the
    // name.
    names.push_back(full.substr(full.rfind('\\') + 1));
  }
  return names;
}

const Registry::Open* Registry::Lookup(platform::RegKeyHandle key) const {
  auto it = handles_.find(key);
  return it == handles_.end() ? nullptr : &it->second;
}

// One write right in the mask is enough to refuse a read-only hive. This is asked when a handle is
// made, not at each write.
bool Registry::Refused(uint32_t hive, uint32_t access) const {
  for (uint32_t read_only : read_only_hives_) {
    if (read_only == hive && (access & kWriteAccess)) return true;
  }
  return false;
}

long Registry::OpenKey(uint32_t hive, const std::string& path, uint32_t access,
                       platform::RegKeyHandle* key) {
  if (!KnownHive(hive)) return platform::kErrorInvalidHandle;
  // Comes before the search, so asking to write to a missing key of a read-only hive gives access
  // denied, not file not found.
  if (Refused(hive, access)) return platform::kErrorAccessDenied;
  if (!HasKey(hive, path)) return platform::kErrorFileNotFound;
  *key = next_handle_++;
  handles_[*key] = Open{hive, Clean(path), access};
  return platform::kErrorSuccess;
}

long Registry::CreateKey(uint32_t hive, const std::string& path, uint32_t access,
                         platform::RegKeyHandle* key, uint32_t* disposition) {
  if (!KnownHive(hive)) return platform::kErrorInvalidHandle;
  if (Refused(hive, access)) return platform::kErrorAccessDenied;
  bool created = false;
  // The hive's root is not made, so opening it reports an existing key.
  if (!Clean(path).empty()) Make(hive, path, &created);
  *key = next_handle_++;
  handles_[*key] = Open{hive, Clean(path), access};
  *disposition = created ? platform::kRegCreatedNewKey : platform::kRegOpenedExistingKey;
  return platform::kErrorSuccess;
}

long Registry::QueryValue(platform::RegKeyHandle key, const std::string& name, size_t capacity,
                          uint32_t* type, std::string* data) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kQueryValue)) return platform::kErrorAccessDenied;
  const RegistryValue* value = Value(open->hive, open->path, name);
  if (!value) return platform::kErrorFileNotFound;
  // The capacity is in bytes and an exact fit passes; on failure neither output is touched.
  if (value->data.size() > capacity) return platform::kErrorMoreData;
  *type = value->type;
  *data = value->data;
  return platform::kErrorSuccess;
}

long Registry::SetValue(platform::RegKeyHandle key, const std::string& name, uint32_t type,
                        const std::string& data) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  // The rights given at opening decide here, since SetRaw checks none.
  if (!(open->access & kSetValue)) return platform::kErrorAccessDenied;
  SetRaw(open->hive, open->path, name, type, data);
  return platform::kErrorSuccess;
}

long Registry::DeleteValue(platform::RegKeyHandle key, const std::string& name) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kSetValue)) return platform::kErrorAccessDenied;
  // The deletion by path says nothing about a missing value, so it is looked for first.
  if (!HasValue(open->hive, open->path, name)) return platform::kErrorFileNotFound;
  DeleteValue(open->hive, open->path, name);
  return platform::kErrorSuccess;
}

long Registry::EnumKey(platform::RegKeyHandle key, uint32_t index, size_t capacity,
                       std::string* name) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  if (!(open->access & kEnumerateSubKeys)) return platform::kErrorAccessDenied;
  // The list is built anew in each call, in order of the lower-case ids. Deleting a subkey shifts
  // the later ones down by one index, so a loop that deletes while counting up would skip some.
  std::vector<std::string> names = Subkeys(open->hive, open->path);
  if (index >= names.size()) return platform::kErrorNoMoreItems;
  // Here the capacity includes the terminating null: "Run" needs 4.
  if (names[index].size() + 1 > capacity) return platform::kErrorMoreData;
  *name = names[index];
  return platform::kErrorSuccess;
}

long Registry::CloseKey(platform::RegKeyHandle key) {
  // A second close of the same handle finds nothing to erase and reports an invalid handle.
  return handles_.erase(key) ? platform::kErrorSuccess : platform::kErrorInvalidHandle;
}

}  // namespace cdmenu::headless
