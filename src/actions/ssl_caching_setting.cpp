/*
 * Sets a per-user Internet setting to 0 during a fetch and restores it from a record kept in the
 * registry. The constructor writes the record before it changes the setting, and PutBack restores
 * the setting before it drops the record. That order leaves a record to restore from if the run
 * ends in between. The destructor and the start-up check share PutBack.
 */
#include "actions/ssl_caching_setting.h"

#include "common/maker.h"
#include "common/text.h"

namespace cdmenu {
namespace {

constexpr uint32_t kRegNone = 0;
constexpr uint32_t kHive = platform::kHkeyCurrentUser;

// Puts the recorded value back and drops the record; the value as it is now
// for the log ("1", "missing"), or nullopt when there was no record or the
// value could not be put back.
std::optional<std::string> PutBack(RegistryAccess& registry) {
  std::optional<RegistryValue> saved =
      registry.ReadRegValue(kMakerKey, kSavedSslCachingValue, kHive);
  if (!saved) return std::nullopt;
  std::string shown;
  if (saved->type == kRegNone) {
    // A failed delete counts as a failure only if the value can still be read; one that is already
    // gone is the wanted state.
    if (!registry.DeleteRegValue(kInternetSettingsKey, kSslCachingValue, kHive) &&
        registry.ReadRegValue(kInternetSettingsKey, kSslCachingValue, kHive)) {
      return std::nullopt;
    }
    shown = "missing";
  } else {
    if (!registry.SetRegValue(kInternetSettingsKey, kSslCachingValue, *saved, kHive)) {
      return std::nullopt;
    }
    if (saved->type == platform::kRegDword && saved->data.size() == 4) {
      uint32_t number = 0;
      // The data holds the lowest byte first, so the loop goes from the last byte down: 01 00 00
      // 00 gives 1.
      for (int i = 3; i >= 0; --i) {
        number = (number << 8) | static_cast<unsigned char>(saved->data[static_cast<size_t>(i)]);
      }
      shown = std::to_string(number);
    } else {
      shown = "as it was";
    }
  }
  // Comes last, so a failed restore returns above with the record still there for another try.
  registry.DeleteRegValue(kMakerKey, kSavedSslCachingValue, kHive);
  return shown;
}

}  // namespace

SslCachingSwitch::SslCachingSwitch(platform::Registry& registry) : registry_(registry) {
  // With a record present, the current value may be the 0 of an interrupted fetch; recording that
  // would lose the user's own value.
  if (!registry_.ReadRegValue(kMakerKey, kSavedSslCachingValue, kHive)) {
    std::optional<RegistryValue> now =
        registry_.ReadRegValue(kInternetSettingsKey, kSslCachingValue, kHive);
    registry_.SetRegValue(kMakerKey, kSavedSslCachingValue,
                          now ? *now : RegistryValue{kRegNone, ""}, kHive);
  }
  registry_.SetRegDword(platform::kRegDword, kInternetSettingsKey, kSslCachingValue, 0, kHive);
}

SslCachingSwitch::~SslCachingSwitch() { PutBack(registry_); }

std::optional<std::string> RestoreInterruptedSslCaching(platform::Registry& registry) {
  RegistryAccess access(registry);
  std::optional<std::string> shown = PutBack(access);
  if (!shown) return std::nullopt;
  return std::string("Internet Settings: ") + kSslCachingValue + " put back to " + *shown +
         ", as it was before a download that did not end";
}

}  // namespace cdmenu
