// The matrix rules over hand-made reach data.
#include "lint_reach.h"

#include <gtest/gtest.h>

namespace cdcheck {
namespace {

ConfigFile Menu() {
  return ScanConfigFile("m.ini",
                        "[Dialog_1]\r\nSupportOS=WIN7\r\n[Dialog_2]\r\nSupportOS=WIN10\r\n"
                        "[Button_1]\r\nVisible=1\r\n[Label_1]\r\nVisible=1\r\n[Checkbox_1]\r\n"
                        "Left=0\r\n",
                        false);
}

std::vector<std::string> Messages(const std::vector<LintFinding>& findings) {
  std::vector<std::string> lines;
  for (const LintFinding& f : findings) lines.push_back(FormatFinding(f));
  return lines;
}

TEST(LintReach, DialogNoRowChose) {
  MenuReach reach;
  reach.read = true;
  reach.dialogs = {1};
  std::vector<std::string> lines = Messages(UnreachedDialogs(Menu(), reach));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 44), "m.ini:3: warning: no OS code and board reach");
}

TEST(LintReach, AFileNoRowReadsReportsNoDialog) {
  MenuReach reach;
  // read stays false here, so the empty sets mean that nothing is known about the file, not that
  // nothing in it is reached.
  EXPECT_TRUE(UnreachedDialogs(Menu(), reach).empty());
  EXPECT_TRUE(NeverShownElements(Menu(), reach).empty());
}

TEST(LintReach, ElementsNoRowShowed) {
  MenuReach reach;
  reach.read = true;
  reach.dialogs = {1, 2};
  reach.shown = {{"Label", 1}};
  // Label_1 is the one element that was shown. The checkbox is reported although its section has
  // no Visible line.
  std::vector<std::string> lines = Messages(NeverShownElements(Menu(), reach));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 40), "m.ini:5: warning: [Button_1] never shows");
  EXPECT_EQ(lines[1].substr(0, 42), "m.ini:9: warning: [Checkbox_1] never shows");
}

TEST(LintReach, ElementOutsideTheClientAreaOfTheDialogShowingIt) {
  MenuReach reach;
  // Dialog 1 has a client area of 8430 x 6090 twips, dialog 2 of 600 x 600.
  reach.placed = {{{"Button", 1}, 1, 100, 100, 615, 615, 8430, 6090},  // inside
                  {{"Button", 1}, 2, 100, 100, 615, 615, 600, 600},    // too large
                  {{"Button", 1}, 2, 100, 100, 615, 615, 600, 600},    // reported once
                  {{"Label", 1}, 1, -15, 0, 100, 100, 8430, 6090},     // left of the window
                  {{"Label", 1}, 1, 7800, 0, 630, 100, 8430, 6090},    // up to the right edge
                  {{"Label", 1}, 2, 7800, 0, 630, 100, 0, 0},          // no size: not checked
                  {{"Label", 1}, 2, -15, 0, 100, 100, 600, 600}};      // a second dialog
  std::vector<std::string> lines = Messages(ElementsOutsideClientArea(Menu(), reach));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "m.ini:5: warning: [Button_1] at 100,100 size 615x615 twips reaches outside the client "
            "area of [Dialog_2] (600x600 twips)");
  // The label sticks out in both dialogs but gets one finding: it names the first dialog and
  // counts the other. The button's repeated row adds no such count, because both its rows are for
  // dialog 2.
  EXPECT_EQ(lines[1],
            "m.ini:7: warning: [Label_1] at -15,0 size 100x100 twips reaches outside the client "
            "area of [Dialog_1] (8430x6090 twips) and of 1 more dialog");
}

}  // namespace
}  // namespace cdcheck
