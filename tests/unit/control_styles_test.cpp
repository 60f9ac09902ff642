// Style properties of controls: which kinds take them, which numbers they
// refuse, and the picture box that sizes itself to its picture.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "common/run_error.h"
#include "error_of.h"
#include "forms/window_model.h"

namespace cdmenu {
namespace {

using forms::Control;
using forms::ControlKind;
using forms::Form;

using testing::ErrorOf;

// One case covers one property of one kind of control. Setter and getter are stored as functions,
// so a single test body serves number and true/false properties alike.
struct StyleCase {
  const char* what;
  ControlKind kind;
  std::function<void(Control&)> set;
  std::function<int(const Control&)> get;  // the property as a number
  int before;                              // its value on a new control
  int error;                               // 0: accepted; the property then reads `after`
  int after;
};

// GoogleTest shows a case by its name (its own byte dump would read the
// struct's padding).
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.what; }

class ControlStyleTest : public ::testing::TestWithParam<StyleCase> {};

// A new control is made for each case, and its starting value is checked first; without that, a
// wrong default could pass for the effect of the setter.
TEST_P(ControlStyleTest, AcceptsOrRefusesLeavingTheValue) {
  const StyleCase& c = GetParam();
  Form form("f");
  Control& control = form.AddControl(c.kind, "c", 1);
  EXPECT_EQ(c.get(control), c.before);
  EXPECT_EQ(ErrorOf([&] { c.set(control); }), c.error);
  // A refused value must leave the property as it was. `after` is read only when the error is 0,
  // so the 0 in refused rows means nothing.
  EXPECT_EQ(c.get(control), c.error == 0 ? c.after : c.before);
}

// These bring each property to an int for the table; a true/false property reads as 1 or 0.
int Appearance(const Control& c) { return c.appearance(); }
int Border(const Control& c) { return c.border_style(); }
int AutoSize(const Control& c) { return c.auto_size(); }
int WordWrap(const Control& c) { return c.word_wrap(); }
int BackStyle(const Control& c) { return c.back_style(); }
int Stretch(const Control& c) { return c.stretch(); }

// Two refusals are kept apart. A control kind that does not take the property at all gives 438, as
// for the border of a checkbox. A kind that takes it but gets a number outside its range gives
// kErrInvalidProperty, as for a label with border 2. The defaults also depend on the kind: a new
// label has border 0, a new picture box has 1.
INSTANTIATE_TEST_SUITE_P(
    Styles, ControlStyleTest,
    ::testing::Values(
        StyleCase{"label flat", ControlKind::kLabel, [](Control& c) { c.SetAppearance(0); },
                  Appearance, 1, 0, 0},
        StyleCase{"checkbox appearance 2", ControlKind::kCheckBox,
                  [](Control& c) { c.SetAppearance(2); }, Appearance, 1, kErrInvalidProperty, 0},
        StyleCase{"picture box appearance -1", ControlKind::kPictureBox,
                  [](Control& c) { c.SetAppearance(-1); }, Appearance, 1, kErrInvalidProperty, 0},
        StyleCase{"button appearance", ControlKind::kCommandButton,
                  [](Control& c) { c.SetAppearance(0); }, Appearance, 1, 438, 0},
        StyleCase{"label border", ControlKind::kLabel, [](Control& c) { c.SetBorderStyle(1); },
                  Border, 0, 0, 1},
        StyleCase{"picture box without border", ControlKind::kPictureBox,
                  [](Control& c) { c.SetBorderStyle(0); }, Border, 1, 0, 0},
        StyleCase{"label border 2", ControlKind::kLabel, [](Control& c) { c.SetBorderStyle(2); },
                  Border, 0, kErrInvalidProperty, 0},
        StyleCase{"checkbox border", ControlKind::kCheckBox,
                  [](Control& c) { c.SetBorderStyle(1); }, Border, 0, 438, 0},
        StyleCase{"label auto size", ControlKind::kLabel, [](Control& c) { c.SetAutoSize(true); },
                  AutoSize, 0, 0, 1},
        StyleCase{"image auto size", ControlKind::kImage, [](Control& c) { c.SetAutoSize(true); },
                  AutoSize, 0, 438, 0},
        StyleCase{"label word wrap", ControlKind::kLabel, [](Control& c) { c.SetWordWrap(true); },
                  WordWrap, 0, 0, 1},
        StyleCase{"picture box word wrap", ControlKind::kPictureBox,
                  [](Control& c) { c.SetWordWrap(true); }, WordWrap, 0, 438, 0},
        StyleCase{"label transparent", ControlKind::kLabel, [](Control& c) { c.SetBackStyle(0); },
                  BackStyle, 1, 0, 0},
        StyleCase{"label back style 3", ControlKind::kLabel, [](Control& c) { c.SetBackStyle(3); },
                  BackStyle, 1, kErrInvalidProperty, 0},
        StyleCase{"image stretch", ControlKind::kImage, [](Control& c) { c.SetStretch(true); },
                  Stretch, 0, 0, 1},
        StyleCase{"picture box stretch", ControlKind::kPictureBox,
                  [](Control& c) { c.SetStretch(true); }, Stretch, 0, 438, 0}),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
      std::string name = info.param.what;
      // GoogleTest allows only letters, digits and underscores here, so "label border 2" becomes
      // "label_border_2". The names must still differ after this change, as two equal ones would
      // be rejected.
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A picture that has a size and nothing to draw, which is enough for the size calculation.
class SizedPicture : public platform::Picture {
 public:
  SizedPicture(int width, int height) : width_(width), height_(height) {}
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }

 private:
  int width_, height_;
};

TEST(PictureBoxAutoSizeTest, TakesThePictureSizeWithItsBorder) {
  // The second argument is the number of form units per pixel, so each expected size below is
  // pixels times 15.
  Form form("f", 15.0);
  Control& box = form.AddControl(ControlKind::kPictureBox, "p", 1);
  box.Move(120, 240, 2520, 5370);
  box.SetPicture(std::make_shared<SizedPicture>(100, 50));
  EXPECT_DOUBLE_EQ(box.width(), 2520);  // not sizing itself yet
  // Switching it on resizes the box at once for the picture it already holds: 104 pixels give a
  // width of 1560 and 54 give a height of 810. The position set by Move stays.
  box.SetAutoSize(true);
  EXPECT_DOUBLE_EQ(box.width(), (100 + 4) * 15);  // 3D single border: 2 pixels a side
  EXPECT_DOUBLE_EQ(box.height(), (50 + 4) * 15);
  EXPECT_DOUBLE_EQ(box.left(), 120);
  box.SetAppearance(0);
  // The picture is set again after the appearance changes, and the size is read only then. The
  // flat border adds 2 pixels in all, so the width is 32 times 15, which is 480.
  box.SetPicture(std::make_shared<SizedPicture>(30, 20));
  EXPECT_DOUBLE_EQ(box.width(), (30 + 2) * 15);  // flat: 1 pixel a side
  // With no border nothing is added, and 20 pixels give exactly 300.
  box.SetBorderStyle(0);
  box.SetPicture(std::make_shared<SizedPicture>(30, 20));
  EXPECT_DOUBLE_EQ(box.height(), 20 * 15);
}

// A picture as wide as an int holds (a size read from a file) still gives
// its size plus the border, without wrapping round.
TEST(PictureBoxAutoSizeTest, TheLargestSizeDoesNotOverflow) {
  Form form("f", 15.0);
  Control& box = form.AddControl(ControlKind::kPictureBox, "p", 1);
  // Here sizing is on before the picture arrives, so SetPicture itself has to work out the size.
  box.SetAutoSize(true);
  box.SetPicture(std::make_shared<SizedPicture>(INT_MAX, INT_MAX));
  // The conversion to double comes before the addition; INT_MAX + 4 in int would overflow in the
  // test as well. A double holds these values exactly.
  EXPECT_DOUBLE_EQ(box.width(), (double{INT_MAX} + 4) * 15);
  EXPECT_DOUBLE_EQ(box.height(), (double{INT_MAX} + 4) * 15);
}

TEST(ControlStyleCopyTest, NewElementCopiesTheStyles) {
  Form form("f");
  Control& model = form.AddControl(ControlKind::kLabel, "lblText", 0);
  // Each of the five styles is set to something other than a new label's default, so one that
  // CopyLookFrom leaves out would show up below.
  model.SetAppearance(0);
  model.SetBorderStyle(1);
  model.SetAutoSize(true);
  model.SetWordWrap(true);
  model.SetBackStyle(0);
  Control& element = form.AddControl(ControlKind::kLabel, "lblText", 1);
  // Copying is a step of its own: the new element has the defaults until this call, even though it
  // shares its name with the model.
  element.CopyLookFrom(model);
  EXPECT_EQ(element.appearance(), 0);
  EXPECT_EQ(element.border_style(), 1);
  EXPECT_TRUE(element.auto_size());
  EXPECT_TRUE(element.word_wrap());
  EXPECT_EQ(element.back_style(), 0);
}

}  // namespace
}  // namespace cdmenu
