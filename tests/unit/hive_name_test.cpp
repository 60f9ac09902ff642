/*
 * Checks that a registry hive number becomes its HKEY name, and that a number without one is
 * written as &H and upper-case hex digits without padding.
 */
#include "common/hive_name.h"

#include <gtest/gtest.h>

namespace cdmenu {
namespace {

TEST(HiveName, NamesTheFourHivesAndNumbersTheRest) {
  const struct {
    uint32_t hive;
    const char* name;
  } cases[] = {
      {0x80000000u, "HKEY_CLASSES_ROOT"},  {0x80000001u, "HKEY_CURRENT_USER"},
      {0x80000002u, "HKEY_LOCAL_MACHINE"}, {0x80000003u, "HKEY_USERS"},
      {0x80000005u, "&H80000005"},         {0x2Au, "&H2A"},
  };
  for (const auto& c : cases) EXPECT_EQ(HiveName(c.hive), c.name) << c.name;
}

}  // namespace
}  // namespace cdmenu
