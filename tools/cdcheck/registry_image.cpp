/*
 * Keeps a registry in one sorted map and offers it through an interface of handles and error
 * codes. The map's index text is the hive and the lower-case path, so the keys below a given key
 * lie side by side and are found by their common beginning. RegistryImage does the storing;
 * ImageRegistry turns a handle into hive and path and asks the image. A handle holds no pointer to
 * a key, so the key is looked up anew at each use.
 */
#include "registry_image.h"

#include <cstdio>

#include "common/text.h"

namespace cdcheck {

namespace platform = cdmenu::platform;
using cdmenu::ToLower;

namespace {

// The path without doubled, leading or trailing backslashes.
std::string Clean(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  // Doubled backslashes were dropped above, so at most one can be left at the end.
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

}  // namespace

// Hive 80000002 (hex) with "\SOFTWARE\\Maker\" gives "80000002\software\maker"; an empty path
// gives the hive's digits alone. The digits have a fixed width of eight, so no hive's text can be
// the beginning of another's.
std::string RegistryImage::Id(uint32_t hive, const std::string& path) {
  char head[16];
  std::snprintf(head, sizeof head, "%08x", static_cast<unsigned>(hive));
  std::string clean = Clean(path);
  return clean.empty() ? std::string(head) : std::string(head) + "\\" + ToLower(clean);
}

// Works from the top down: "A\B" makes "A" first, then "A\B". An empty path makes an entry for the
// hive itself. The reference returned stays good until that key is removed, since map entries do
// not move.
RegistryKey& RegistryImage::AddKey(uint32_t hive, const std::string& path) {
  std::string clean = Clean(path);
  RegistryKey* key = nullptr;
  size_t end = 0;
  while (true) {
    end = clean.find('\\', end);
    std::string part = clean.substr(0, end);
    // A key already there keeps its values and the spelling it was first given.
    auto [it, added] = keys_.try_emplace(Id(hive, part));
    if (added) {
      it->second.hive = hive;
      it->second.path = part;
    }
    key = &it->second;
    if (end == std::string::npos) break;
    ++end;
  }
  return *key;
}

void RegistryImage::DeleteKey(uint32_t hive, const std::string& path) {
  std::string id = Id(hive, path);
  keys_.erase(id);
  // The added backslash keeps neighbours apart: removing "maker" must not take "maker2" along. An
  // empty path clears the whole hive.
  const std::string below = id + "\\";
  for (auto it = keys_.lower_bound(below);
       it != keys_.end() && it->first.compare(0, below.size(), below) == 0;) {
    it = keys_.erase(it);
  }
}

RegistryKey* RegistryImage::Find(uint32_t hive, const std::string& path) {
  auto it = keys_.find(Id(hive, path));
  return it == keys_.end() ? nullptr : &it->second;
}

const RegistryKey* RegistryImage::Find(uint32_t hive, const std::string& path) const {
  auto it = keys_.find(Id(hive, path));
  return it == keys_.end() ? nullptr : &it->second;
}

std::vector<std::string> RegistryImage::Subkeys(uint32_t hive, const std::string& path) const {
  std::vector<std::string> names;
  const std::string below = Id(hive, path) + "\\";
  for (auto it = keys_.lower_bound(below);
       it != keys_.end() && it->first.compare(0, below.size(), below) == 0; ++it) {
    // A further backslash after the common beginning means a deeper level, which is not a direct
    // subkey.
    if (it->first.find('\\', below.size()) != std::string::npos) continue;
    const std::string& full = it->second.path;
    // For a path without a backslash rfind gives npos, and npos + 1 is 0, so the whole path is the
    // name.
    names.push_back(full.substr(full.rfind('\\') + 1));
  }
  return names;
}

void RegistryImage::SetValue(uint32_t hive, const std::string& path, const std::string& name,
                             uint32_t type, const std::string& data) {
  // Makes the key when it is missing. An existing value is replaced whole, with the new spelling
  // of its name.
  AddKey(hive, path).values[ToLower(name)] = RegistryValue{name, type, data};
}

void RegistryImage::SetString(uint32_t hive, const std::string& path, const std::string& name,
                              const std::string& text) {
  // The zero needs a counted string, as the literal "\0" would add nothing. "abc" is thus stored
  // as four bytes.
  SetValue(hive, path, name, platform::kRegSz, text + std::string(1, '\0'));
}

void RegistryImage::DeleteValue(uint32_t hive, const std::string& path, const std::string& name) {
  // A missing key or value is passed over in silence, and no key is created.
  if (RegistryKey* key = Find(hive, path)) key->values.erase(ToLower(name));
}

const RegistryValue* RegistryImage::Value(uint32_t hive, const std::string& path,
                                          const std::string& name) const {
  const RegistryKey* key = Find(hive, path);
  if (!key) return nullptr;
  // The pointer leads into the image and ends with the removal of the value or its key.
  auto it = key->values.find(ToLower(name));
  return it == key->values.end() ? nullptr : &it->second;
}

namespace {

// A key is opened by hive and full path; any other number, an open handle among them, is refused.
bool KnownHive(uint32_t hive) {
  return hive == platform::kHkeyClassesRoot || hive == platform::kHkeyCurrentUser ||
         hive == platform::kHkeyLocalMachine || hive == platform::kHkeyUsers;
}

}  // namespace

const ImageRegistry::Open* ImageRegistry::Lookup(platform::RegKeyHandle key) const {
  auto it = handles_.find(key);
  return it == handles_.end() ? nullptr : &it->second;
}

long ImageRegistry::OpenKey(uint32_t hive, const std::string& path, uint32_t,
                            platform::RegKeyHandle* key) {
  if (!KnownHive(hive)) return platform::kErrorInvalidHandle;
  // A hive itself can be opened even when the image has no entry for it. On failure *key is not
  // touched.
  if (!Clean(path).empty() && !image_.Find(hive, path)) return platform::kErrorFileNotFound;
  *key = next_handle_++;
  handles_[*key] = Open{hive, Clean(path)};
  return platform::kErrorSuccess;
}

long ImageRegistry::CreateKey(uint32_t hive, const std::string& path, uint32_t,
                              platform::RegKeyHandle* key, uint32_t* disposition) {
  if (!KnownHive(hive)) return platform::kErrorInvalidHandle;
  // Must be asked before AddKey, after which the key is there in any case.
  bool existed = Clean(path).empty() || image_.Find(hive, path) != nullptr;
  if (!Clean(path).empty()) image_.AddKey(hive, path);
  *key = next_handle_++;
  handles_[*key] = Open{hive, Clean(path)};
  *disposition = existed ? platform::kRegOpenedExistingKey : platform::kRegCreatedNewKey;
  return platform::kErrorSuccess;
}

long ImageRegistry::QueryValue(platform::RegKeyHandle key, const std::string& name, size_t capacity,
                               uint32_t* type, std::string* data) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  const RegistryValue* value = image_.Value(open->hive, open->path, name);
  if (!value) return platform::kErrorFileNotFound;
  // The capacity is in bytes and includes a string's stored zero. *type and *data are not changed
  // when it is too small.
  if (value->data.size() > capacity) return platform::kErrorMoreData;
  *type = value->type;
  *data = value->data;
  return platform::kErrorSuccess;
}

long ImageRegistry::SetValue(platform::RegKeyHandle key, const std::string& name, uint32_t type,
                             const std::string& data) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  // Goes by path, so the key is made if the image has no entry for it at this moment.
  image_.SetValue(open->hive, open->path, name, type, data);
  return platform::kErrorSuccess;
}

long ImageRegistry::DeleteValue(platform::RegKeyHandle key, const std::string& name) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  // Asked first because the image's own removal does not tell whether there was anything to
  // remove.
  if (!image_.Value(open->hive, open->path, name)) return platform::kErrorFileNotFound;
  image_.DeleteValue(open->hive, open->path, name);
  return platform::kErrorSuccess;
}

long ImageRegistry::EnumKey(platform::RegKeyHandle key, uint32_t index, size_t capacity,
                            std::string* name) {
  const Open* open = Lookup(key);
  if (!open) return platform::kErrorInvalidHandle;
  // The list is built anew for each call, so adding or removing a subkey between two calls shifts
  // the indexes after it.
  std::vector<std::string> names = image_.Subkeys(open->hive, open->path);
  if (index >= names.size()) return platform::kErrorNoMoreItems;
  // One more than the name's length, for the closing zero: "Maker" needs a capacity of 6.
  if (names[index].size() + 1 > capacity) return platform::kErrorMoreData;
  *name = names[index];
  return platform::kErrorSuccess;
}

long ImageRegistry::CloseKey(platform::RegKeyHandle key) {
  // erase gives the number of entries removed, so closing a handle twice reports an invalid
  // handle. Numbers are counted upwards and not handed out again on closing.
  return handles_.erase(key) ? platform::kErrorSuccess : platform::kErrorInvalidHandle;
}

}  // namespace cdcheck
