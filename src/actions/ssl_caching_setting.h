// The current user's "DisableCachingOfSSLPages" is 0 while the menu fetches
// over HTTPS and as it was before afterwards. The value it had is recorded
// under the maker's key of the current user before it is changed, so that a
// run ended during a fetch (task manager, log-off, power) leaves the record
// behind, and the next start puts the value back.
#pragma once

#include <optional>
#include <string>

#include "common/registry_access.h"
#include "platform/registry.h"

namespace cdmenu {

inline constexpr char kInternetSettingsKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
inline constexpr char kSslCachingValue[] = "DisableCachingOfSSLPages";
// Under kMakerKey of HKEY_CURRENT_USER: the value as it was before a fetch,
// with its type; type 0 (REG_NONE) when it was missing.
inline constexpr char kSavedSslCachingValue[] = "SavedDisableCachingOfSSLPages";

// Sets the value to 0 for its lifetime.
class SslCachingSwitch {
 public:
  // Records the value as it stands (unless a record is already there: that
  // one holds the value from before an interrupted fetch), then writes 0.
  explicit SslCachingSwitch(platform::Registry& registry);
  // Puts the recorded value back (deleting the value when it was missing)
  // and removes the record; the record stays when the value cannot be put
  // back.
  ~SslCachingSwitch();
  SslCachingSwitch(const SslCachingSwitch&) = delete;
  SslCachingSwitch& operator=(const SslCachingSwitch&) = delete;

 private:
  RegistryAccess registry_;
};

// At start-up: when a run ended during a fetch and left its record, puts the
// value back and removes the record. Returns the log record that says so,
// or nullopt when there was nothing to put back (or it could not be put
// back: the record then stays for the next start).
std::optional<std::string> RestoreInterruptedSslCaching(platform::Registry& registry);

}  // namespace cdmenu
