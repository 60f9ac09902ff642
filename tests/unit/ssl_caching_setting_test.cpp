#include "actions/ssl_caching_setting.h"

#include <gtest/gtest.h>

#include <new>

#include "common/maker.h"
#include "fakes/fake_registry.h"

namespace cdmenu {
namespace {

using platform::kHkeyCurrentUser;

const std::string kOne("\1\0\0\0", 4);
const std::string kZero("\0\0\0\0", 4);

struct SslFixture {
  testing::FakeRegistry registry;
  bool Has(const char* key, const char* name) const {
    return registry.HasValue(kHkeyCurrentUser, key, name);
  }
  std::string Raw(const char* key, const char* name) const {
    return registry.Raw(kHkeyCurrentUser, key, name);
  }
};

// A run that ends while the switch is on (the process is killed) leaves the
// record; the next start puts the value back and says so.
TEST(SslCachingSwitch, RecordOutlivesAKilledRunAndTheNextStartPutsTheValueBack) {
  SslFixture f;
  f.registry.SetRaw(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue, platform::kRegDword,
                    kOne);
  {
    // What a killed run leaves: the constructor ran, the destructor never did.
    alignas(SslCachingSwitch) unsigned char room[sizeof(SslCachingSwitch)];
    new (room) SslCachingSwitch(f.registry);
  }
  EXPECT_EQ(f.Raw(kInternetSettingsKey, kSslCachingValue), kZero);
  EXPECT_EQ(f.Raw(kMakerKey, kSavedSslCachingValue), kOne);

  std::optional<std::string> record = RestoreInterruptedSslCaching(f.registry);
  ASSERT_TRUE(record);
  EXPECT_EQ(
      *record,
      "Internet Settings: DisableCachingOfSSLPages put back to 1, as it was before a download "
      "that did not end");
  EXPECT_EQ(f.Raw(kInternetSettingsKey, kSslCachingValue), kOne);
  EXPECT_FALSE(f.Has(kMakerKey, kSavedSslCachingValue));
  // Nothing is left to put back at the start after that.
  EXPECT_FALSE(RestoreInterruptedSslCaching(f.registry));
}

TEST(SslCachingSwitch, AValueThatWasMissingIsRemovedAgain) {
  SslFixture f;
  {
    alignas(SslCachingSwitch) unsigned char room[sizeof(SslCachingSwitch)];
    new (room) SslCachingSwitch(f.registry);
  }
  EXPECT_TRUE(f.Has(kInternetSettingsKey, kSslCachingValue));
  std::optional<std::string> record = RestoreInterruptedSslCaching(f.registry);
  ASSERT_TRUE(record);
  EXPECT_NE(record->find("put back to missing"), std::string::npos) << *record;
  EXPECT_FALSE(f.Has(kInternetSettingsKey, kSslCachingValue));
  EXPECT_FALSE(f.Has(kMakerKey, kSavedSslCachingValue));
}

// A fetch after a killed run, before any start put the value back: the
// record from before the killed run is the one that counts, not the 0 the
// killed run left.
TEST(SslCachingSwitch, AnOlderRecordIsKeptAndPutBack) {
  SslFixture f;
  f.registry.SetRaw(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue, platform::kRegDword,
                    kZero);
  f.registry.SetRaw(kHkeyCurrentUser, kMakerKey, kSavedSslCachingValue, platform::kRegDword, kOne);
  { SslCachingSwitch on(f.registry); }
  EXPECT_EQ(f.Raw(kInternetSettingsKey, kSslCachingValue), kOne);
  EXPECT_FALSE(f.Has(kMakerKey, kSavedSslCachingValue));
}

TEST(SslCachingSwitch, NoRecordNothingToSay) {
  SslFixture f;
  f.registry.SetRaw(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue, platform::kRegDword,
                    kZero);
  EXPECT_FALSE(RestoreInterruptedSslCaching(f.registry));
  EXPECT_EQ(f.Raw(kInternetSettingsKey, kSslCachingValue), kZero);
}

}  // namespace
}  // namespace cdmenu
