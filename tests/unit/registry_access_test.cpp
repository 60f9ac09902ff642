/*
 * Runs RegistryAccess on a fake registry and pins down what its callers get: text without the
 * closing zero, an empty string for what is missing or too long, and true or false from the
 * writers. The fixture tests seed the fake, call the accessor and then often look at the stored
 * bytes, types and keys through the fake itself, so that a wrong write is not hidden by an equally
 * wrong read. Several tests end with a count of open keys, which must be back at zero. The last
 * test drives the owning key class directly.
 */
#include "common/registry_access.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "fakes/fake_registry.h"

namespace cdmenu {
namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;

constexpr char kKey[] = "SOFTWARE\\QUENTARBIX";

class RegistryAccessTest : public ::testing::Test {
 protected:
  // Has to stay above reg: members are built in the order declared, and reg is built from this
  // one.
  testing::FakeRegistry fake;
  RegistryAccess reg{fake};
};

TEST_F(RegistryAccessTest, StringValuesReadWithoutTheirZero) {
  fake.SetString(kHkeyLocalMachine, kKey, "Text", "10");
  fake.SetString(kHkeyLocalMachine, kKey, "Empty", "");
  // A string value with no data at all, not even a closing zero. Dropping the last byte must not
  // be tried on a length of zero.
  fake.SetRaw(kHkeyLocalMachine, kKey, "NoData", platform::kRegSz, "");
  EXPECT_EQ(reg.GetRegString(kKey, "Text"), "10");
  EXPECT_EQ(reg.GetRegString(kKey, "Empty"), "");
  EXPECT_EQ(reg.GetRegString(kKey, "NoData"), "");
  EXPECT_EQ(reg.GetRegString(kKey, "Missing"), "");
  EXPECT_EQ(reg.GetRegString("SOFTWARE\\Nobody", "Text"), "");
  // Found and failed lookups alike must have closed what they opened.
  EXPECT_EQ(fake.open_keys(), 0);
}

TEST_F(RegistryAccessTest, NumbersReadAsRawBytesLessTheLast) {
  // The length of 4 keeps the embedded zeros; without it the string would end after the first
  // byte.
  fake.SetRaw(kHkeyLocalMachine, kKey, "Number", platform::kRegDword, std::string("\x0a\0\0\0", 4));
  std::string text = reg.GetRegString(kKey, "Number");
  // The number 10 is stored low byte first as 0a 00 00 00. The last byte is dropped as if it were
  // a string's zero, which leaves 0a 00 00 and not the decimal text "10".
  EXPECT_EQ(text, std::string("\x0a\0\0", 3));
  EXPECT_NE(text, "10");
}

TEST_F(RegistryAccessTest, DataOverTheBufferReadsEmpty) {
  // With the closing zero, 1023 characters make 1024 bytes and 1024 characters make 1025. The
  // longer value is not cut short: it reads as empty, just like a missing one.
  fake.SetString(kHkeyLocalMachine, kKey, "Fits", std::string(1023, 'x'));
  fake.SetString(kHkeyLocalMachine, kKey, "TooLong", std::string(1024, 'x'));
  EXPECT_EQ(reg.GetRegString(kKey, "Fits").size(), 1023u);
  EXPECT_EQ(reg.GetRegString(kKey, "TooLong"), "");
}

TEST_F(RegistryAccessTest, HiveSelectsTheRoot) {
  fake.SetString(kHkeyCurrentUser, kKey, "Where", "user");
  fake.SetString(kHkeyLocalMachine, kKey, "Where", "machine");
  EXPECT_EQ(reg.GetRegString(kKey, "Where"), "machine");
  // The text is the hexadecimal number of the current user's hive. Without a hive argument the
  // machine hive is read, as the line before shows.
  EXPECT_EQ(reg.GetRegString(kKey, "Where", HiveFromText("&H80000001")), "user");
}

TEST_F(RegistryAccessTest, SetRegStringWritesUntrimmedWithItsZero) {
  fake.AddKey(kHkeyLocalMachine, kKey);
  EXPECT_TRUE(reg.SetRegString(kKey, "V", " a "));
  // Four bytes: blank, a, blank, zero. The length is given because a plain literal would lose the
  // zero.
  EXPECT_EQ(fake.Raw(kHkeyLocalMachine, kKey, "V"), std::string(" a \0", 4));
  EXPECT_EQ(fake.Type(kHkeyLocalMachine, kKey, "V"), platform::kRegSz);
}

TEST_F(RegistryAccessTest, SetRegStringCreatesAMissingKeyInTheSameHive) {
  EXPECT_TRUE(reg.SetRegString("Software\\New\\Deep", "V", "1", kHkeyCurrentUser));
  EXPECT_TRUE(fake.HasKey(kHkeyCurrentUser, "Software\\New\\Deep"));
  // Looks for the parent key, so that even a half-made path in the wrong hive would show.
  EXPECT_FALSE(fake.HasKey(kHkeyLocalMachine, "Software\\New"));
  EXPECT_EQ(reg.GetRegString("Software\\New\\Deep", "V", kHkeyCurrentUser), "1");
  EXPECT_EQ(fake.open_keys(), 0);
}

TEST_F(RegistryAccessTest, BlankDataDeletesAndNeverCreates) {
  fake.SetString(kHkeyLocalMachine, kKey, "V", "x");
  // Data of nothing but blanks counts as no data and turns the write into a delete, whereas " a "
  // is stored with its blanks.
  EXPECT_TRUE(reg.SetRegString(kKey, "V", "   "));
  EXPECT_FALSE(fake.HasValue(kHkeyLocalMachine, kKey, "V"));
  EXPECT_FALSE(reg.SetRegString(kKey, "V", ""));  // nothing left to delete
  EXPECT_FALSE(reg.SetRegString("SOFTWARE\\Absent", "V", " "));
  EXPECT_FALSE(fake.HasKey(kHkeyLocalMachine, "SOFTWARE\\Absent"));
}

TEST_F(RegistryAccessTest, SetRegDwordWritesFourBytesOfTheGivenType) {
  EXPECT_TRUE(reg.SetRegDword(platform::kRegDword, "SOFTWARE\\Made", "N", 0x01020304u));
  // 0x01020304 is stored low byte first. None of its bytes is zero, so the plain literal compares
  // all four.
  EXPECT_EQ(fake.Raw(kHkeyLocalMachine, "SOFTWARE\\Made", "N"), "\x04\x03\x02\x01");
  EXPECT_EQ(fake.Type(kHkeyLocalMachine, "SOFTWARE\\Made", "N"), platform::kRegDword);
}

TEST_F(RegistryAccessTest, WritersGiveUpOnAnUnknownHive) {
  EXPECT_FALSE(reg.SetRegString("SOFTWARE\\X", "V", "1", 0x80000009u));
  EXPECT_FALSE(reg.SetRegDword(platform::kRegDword, "SOFTWARE\\X", "V", 1, 0x80000009u));
  // Windows numbers the two dispositions 1 and 2, which leaves 0 free to report failure.
  EXPECT_EQ(reg.CreateRegKey("SOFTWARE\\X", 0x80000009u), 0u);
}

TEST_F(RegistryAccessTest, DeleteRegValueReportsWhetherItDeleted) {
  fake.SetString(kHkeyLocalMachine, kKey, "V", "x");
  EXPECT_TRUE(reg.DeleteRegValue(kKey, "V"));
  EXPECT_FALSE(reg.DeleteRegValue(kKey, "V"));
  EXPECT_FALSE(reg.DeleteRegValue("SOFTWARE\\Absent", "V"));
}

TEST_F(RegistryAccessTest, CreateRegKeyReportsTheDisposition) {
  EXPECT_EQ(reg.CreateRegKey("SOFTWARE\\Fresh"), platform::kRegCreatedNewKey);
  EXPECT_EQ(reg.CreateRegKey("SOFTWARE\\Fresh"), platform::kRegOpenedExistingKey);
  EXPECT_EQ(fake.open_keys(), 0);
}

TEST_F(RegistryAccessTest, SubkeySearchIgnoresCaseAndLooksOneLevelDeep) {
  const char* pci = "SYSTEM\\CurrentControlSet\\Enum\\PCI";
  // The deep path also makes VEN_8086&DEV_1533 a direct subkey of PCI, and the search for DEV_1533
  // finds it by a part of its name.
  fake.AddKey(kHkeyLocalMachine, std::string(pci) + "\\VEN_8086&DEV_1533\\3&11583659&0&E0");
  fake.AddKey(kHkeyLocalMachine, std::string(pci) + "\\VEN_10DE&DEV_1EB8");
  EXPECT_TRUE(reg.RegSubkeyExists(pci, "ven_10de"));
  EXPECT_TRUE(reg.RegSubkeyExists(pci, "DEV_1533"));
  EXPECT_TRUE(reg.RegSubkeyExists(pci, ""));           // the first subkey matches
  EXPECT_FALSE(reg.RegSubkeyExists(pci, "11583659"));  // a grandchild is not looked at
  EXPECT_FALSE(reg.RegSubkeyExists(pci, "VEN_1002"));
  EXPECT_FALSE(reg.RegSubkeyExists("SYSTEM\\Nothing", ""));
  fake.AddKey(kHkeyLocalMachine, "SOFTWARE\\Leaf");
  // Empty text matches the first subkey there is, so a key without subkeys still gives false.
  EXPECT_FALSE(reg.RegSubkeyExists("SOFTWARE\\Leaf", ""));
  EXPECT_EQ(fake.open_keys(), 0);
}

}  // namespace
}  // namespace cdmenu

namespace cdmenu {
namespace {

// The owning key: a key is closed when the owner goes or opens another, and
// a failed open leaves none open.
TEST(RegistryKeyTest, ClosesWhatItHolds) {
  testing::FakeRegistry fake;
  fake.AddKey(platform::kHkeyLocalMachine, "SOFTWARE\\A");
  fake.AddKey(platform::kHkeyLocalMachine, "SOFTWARE\\B");
  {
    // The inner block ends the key's life before the last count of open keys.
    platform::RegistryKey key(fake);
    ASSERT_EQ(key.Open(platform::kHkeyLocalMachine, "SOFTWARE\\A", platform::kKeyRead),
              platform::kErrorSuccess);
    EXPECT_EQ(fake.open_keys(), 1);
    ASSERT_EQ(key.Open(platform::kHkeyLocalMachine, "SOFTWARE\\B", platform::kKeyRead),
              platform::kErrorSuccess);
    EXPECT_EQ(fake.open_keys(), 1);  // A was closed first
    // Open lets go of B before it tries the new path, so a failure cannot leave the old key in use
    // by mistake.
    EXPECT_NE(key.Open(platform::kHkeyLocalMachine, "SOFTWARE\\None", platform::kKeyRead),
              platform::kErrorSuccess);
    EXPECT_FALSE(key.is_open());
    EXPECT_EQ(fake.open_keys(), 0);
    uint32_t disposition = 0;
    ASSERT_EQ(key.Create(platform::kHkeyLocalMachine, "SOFTWARE\\C\\D", platform::kKeyWrite,
                         &disposition),
              platform::kErrorSuccess);
    EXPECT_EQ(key.SetValue("v", platform::kRegSz, std::string("1\0", 2)), platform::kErrorSuccess);
  }
  EXPECT_EQ(fake.open_keys(), 0);
  EXPECT_EQ(fake.Raw(platform::kHkeyLocalMachine, "SOFTWARE\\C\\D", "v"), std::string("1\0", 2));
}

}  // namespace
}  // namespace cdmenu
