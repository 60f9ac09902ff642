// Lint's knowledge of keys stays tied to the readers' own key tables: the
// nearest-key hint, and every key lint gives a value kind is a reader's key.
#include <gtest/gtest.h>

#include "lint_config_file.h"
#include "lint_rules.h"

namespace cdcheck {
namespace {

// A key that lint checks but no reader knows would be a rule that never applies. It is enough for
// one section kind to have the key.
TEST(LintValueKinds, NameOnlyKeysSomeReaderKnows) {
  std::vector<std::string> kinds = MenuKinds();
  // Added by hand because chipset sections belong to the master file, not to the menu.
  kinds.push_back("Chipset");
  for (const auto& [key, kind] : ValueKinds()) {
    bool known = false;
    for (const std::string& section : kinds) {
      for (const cdmenu::KnownKey& k : AllKeysOfKind(section)) known |= k.key == key;
    }
    EXPECT_TRUE(known) << key;
  }
}

// Letter case may differ freely, but otherwise one letter may be wrong, missing or extra.
// "Captxon" gives "Caption", while the swapped letters of "Captoin" are two wrong ones and give no
// hint.
struct NearCase {
  const char* kind;
  const char* key;
  const char* nearest;
};

class Nearest : public testing::TestWithParam<NearCase> {};

TEST_P(Nearest, KeyAnAuthorMeant) {
  EXPECT_EQ(NearestKey(GetParam().kind, GetParam().key), GetParam().nearest);
}

INSTANTIATE_TEST_SUITE_P(Keys, Nearest,
                         testing::Values(NearCase{"Button", "pic_enabled", "Pic_Enabled"},
                                         NearCase{"Button", "Pic_Enable", "Pic_Enabled"},
                                         NearCase{"Button", "Pic_Enabledd", "Pic_Enabled"},
                                         NearCase{"Label", "Captoin", ""},
                                         NearCase{"Label", "Captxon", "Caption"},
                                         NearCase{"Checkbox", "state1_regkey", "State1_RegKey"},
                                         NearCase{"Chipset", "Run", "RUN"},
                                         NearCase{"Dialog", "Colour", ""},
                                         NearCase{"", "Caption", ""}));

// Numbers follow the order within a kind, not the digits in the head: [Button_5] is button 1 and
// [Button_2] is button 2.
TEST(LintScan, NumbersSectionsByKindAndKeepsLineNumbers) {
  ConfigFile file = ScanConfigFile(
      "m.ini", "; c\r\n[Button_5]\r\nCaption=A;x\r\n\r\n[dialog]\r\nWidth = 9\r\n[Button_2]\r\n",
      false);
  ASSERT_EQ(file.sections.size(), 3u);
  EXPECT_EQ(file.sections[0].kind, "Button");
  EXPECT_EQ(file.sections[0].number, 1);
  // Comment and blank lines count as lines too.
  EXPECT_EQ(file.sections[0].keys[0].line, 3);
  // The value ends at the ";".
  EXPECT_EQ(file.sections[0].keys[0].value, "A");
  EXPECT_EQ(file.sections[1].kind, "Dialog");
  // The blank before "=" stays part of the key.
  EXPECT_EQ(file.sections[1].keys[0].key, "Width ");
  EXPECT_EQ(file.sections[2].number, 2);
  EXPECT_EQ(file.sections[2].line, 7);
}

}  // namespace
}  // namespace cdcheck
