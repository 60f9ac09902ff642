/*
 * Drives the in-memory registry through Windows-style calls that return an error code and fill an
 * output argument. Keys and values are planted directly, then opened for a handle that the
 * enumeration and closing calls take. The tests settle the order and buffer limits of a listing
 * and what a copied registry shares with its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/registry.h"

namespace cdmenu {
namespace {

constexpr uint32_t kHklm = platform::kHkeyLocalMachine;

TEST(HeadlessRegistry, ListsSubkeysAlphabeticallyWithTheirOwnLetterCase) {
  headless::Registry registry;
  // Sorting by byte value would put ven_0000 last. The nested key "below" must not appear, since a
  // listing holds direct children only.
  for (const char* name : {"VEN_8086", "ven_0000", "VEN_102B", "ven_0000\\below"}) {
    registry.AddKey(kHklm, std::string("SYSTEM\\PCI\\") + name);
  }
  platform::RegKeyHandle key = 0;
  ASSERT_EQ(registry.OpenKey(kHklm, "system\\pci", platform::kKeyRead, &key), 0);
  std::vector<std::string> names;
  std::string name;
  // Nine characters are just enough for the eight of a name and its closing zero.
  for (uint32_t index = 0; registry.EnumKey(key, index, 9, &name) == 0; ++index) {
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ven_0000", "VEN_102B", "VEN_8086"}));
  EXPECT_EQ(registry.EnumKey(key, 0, 8, &name), platform::kErrorMoreData);  // no room for the zero
  EXPECT_EQ(registry.EnumKey(key, 3, 9, &name), platform::kErrorNoMoreItems);
}

TEST(HeadlessRegistry, ACopyHoldsTheKeysAndRightsButNotTheOpenHandles) {
  headless::Registry registry;
  registry.SetString(kHklm, "SOFTWARE\\Maker", "MBModel", "K4TR2");
  registry.RefuseWrites(kHklm);
  platform::RegKeyHandle key = 0;
  ASSERT_EQ(registry.OpenKey(kHklm, "SOFTWARE\\Maker", platform::kKeyRead, &key), 0);

  headless::Registry copy = registry;
  EXPECT_EQ(copy.open_keys(), 0);
  EXPECT_EQ(copy.CloseKey(key), platform::kErrorInvalidHandle);
  // Raw data includes the string's closing zero: five characters and one zero make 6 bytes.
  EXPECT_EQ(copy.Raw(kHklm, "software\\maker", "mbmodel"), std::string("K4TR2\0", 6));
  platform::RegKeyHandle write = 0;
  uint32_t disposition = 0;
  EXPECT_EQ(copy.CreateKey(kHklm, "SOFTWARE\\Maker", platform::kKeyWrite, &write, &disposition),
            platform::kErrorAccessDenied);
  copy.SetString(kHklm, "SOFTWARE\\Maker", "MBModel", "K4TM6");
  EXPECT_EQ(registry.Raw(kHklm, "SOFTWARE\\Maker", "MBModel"), std::string("K4TR2\0", 6));
}

}  // namespace
}  // namespace cdmenu
