// Background image sections: three switches and the picture of imgBK.
#include "config/bkimage_section.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "menu_fixture.h"

namespace cdmenu {
namespace {

using testing::MenuFile;
using testing::PicturePath;
using testing::Section;

struct SwitchCase {
  const char* value;
  bool expected;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class BKImageSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(BKImageSwitchTest, EachKeySetsItsOwnSwitch) {
  // The member pointer lets one loop write a key and then look at all three switches.
  struct Key {
    const char* name;
    bool MenuRecords::*flag;
  };
  const Key keys[] = {{"Enabled", &MenuRecords::g_bBKImageEnabled},
                      {"Stretch", &MenuRecords::g_bBKImageStretch},
                      {"Clipped", &MenuRecords::g_bBKImageClipped}};
  for (const Key& key : keys) {
    // A new menu file for each key, so that a switch turned on in one round cannot show up in the
    // next.
    MenuFile file;
    file.Head(Section::kBKImage);
    file.Line(std::string(key.name) + "=" + GetParam().value);
    for (const Key& other : keys) {
      // Comparing addresses finds the key that was written: with "Stretch=1" only Stretch expects
      // true, and the other two must still be off.
      EXPECT_EQ(file.records.*(other.flag), &other == &key && GetParam().expected)
          << key.name << " -> " << other.name;
    }
  }
}

// "True" counts only in this spelling, and numbers other than 0 turn a switch on, negative ones
// included. A system tag is not stripped, so "[WIN7]1" is no number and gives false.
INSTANTIATE_TEST_SUITE_P(Values, BKImageSwitchTest,
                         ::testing::Values(SwitchCase{"True", true}, SwitchCase{"1", true},
                                           SwitchCase{"-2", true}, SwitchCase{"true", false},
                                           SwitchCase{"yes", false}, SwitchCase{"0", false},
                                           SwitchCase{"[WIN7]1", false}));

TEST(BKImageSectionTest, LastLineWinsAcrossSections) {
  MenuFile file;
  file.Head(Section::kBKImage);
  file.Lines({"Stretch=1", "Enabled=1"});
  file.Head(Section::kBKImage);
  // A second section head does not reset the switches: Stretch goes off through its own line,
  // while Enabled keeps the 1 from the first section.
  file.Lines({"Stretch=0", "enabled=0"});
  EXPECT_FALSE(file.records.g_bBKImageStretch);
  EXPECT_TRUE(file.records.g_bBKImageEnabled);  // "enabled" is no key
}

TEST(BKImageSectionTest, ImageFileLoadsAtOnceWhenItCan) {
  MenuFile file("WINXP");
  file.AddImage("res\\back.jpg", 640, 480);
  file.AddImage("[WIN7]back.jpg", 320, 240);
  // Exists but is no picture, so that the test covers a load that fails on content as well as one
  // that fails on a missing file.
  file.files.AddFile("D:\\CD\\res\\notes.txt", "plain text");
  file.Head(Section::kBKImage);
  file.Line("ImageFile=res\\back.jpg");
  EXPECT_EQ(PicturePath(file.Element("imgBK").picture()), "D:\\CD\\res\\back.jpg");
  EXPECT_FALSE(file.records.g_bBKImageEnabled);
  // Neither failed load may clear the picture already shown.
  file.Lines({"ImageFile=res\\missing.jpg", "ImageFile=res\\notes.txt"});
  EXPECT_EQ(PicturePath(file.Element("imgBK").picture()), "D:\\CD\\res\\back.jpg");
  file.Line("ImageFile=[WIN7]back.jpg");  // no tag on any system
  EXPECT_EQ(PicturePath(file.Element("imgBK").picture()), "D:\\CD\\[WIN7]back.jpg");
}

}  // namespace
}  // namespace cdmenu
