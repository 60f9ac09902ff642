/*
 * Exercises the form and control model without a real window: unit conversion, refused values,
 * click events, stacking order, view notices and the layout that CreateMainFormDesign builds.
 * Controls hold their geometry in twips, and the form's scale mode decides the unit in which
 * positions are set and read. Setters check a value first, then store it, and tell an attached
 * view only about accepted changes. Tests make their own Form, and the controls they use are
 * references to elements inside it.
 */
#include "forms/window_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/main_form.h"
#include "common/run_error.h"
#include "error_of.h"

namespace cdmenu {
namespace {

using forms::Control;
using forms::ControlKind;
using forms::Form;
using forms::Property;

using testing::ErrorOf;

// Records what a platform view would be told.
struct RecordingView : forms::ControlView {
  // The log is borrowed, not owned: the vector must stay alive for as long as the control can
  // still send updates.
  explicit RecordingView(std::vector<Property>* log) : log(log) {}
  void Update(Property what) override { log->push_back(what); }
  std::vector<Property>* log;
};

TEST(WindowModelTest, PositionsFollowTheScaleModeButStayInPlace) {
  // The second argument is the number of twips per pixel, which fixes the conversions below: 2880
  // / 15 = 192 and 615 / 15 = 41.
  Form form("f", 15.0);
  Control& button = form.AddControl(ControlKind::kCommandButton, "b", 1);
  button.Move(2880, 240, 615, 615);  // twips while the form is in twips
  form.SetScaleMode(forms::kScalePixels);
  EXPECT_DOUBLE_EQ(button.left(), 192);
  EXPECT_DOUBLE_EQ(button.width(), 41);
  EXPECT_DOUBLE_EQ(button.geometry_twips().left, 2880);  // not moved
  // Setters use the current unit as well, so 10 pixels are stored as 150 twips.
  button.SetLeft(10);
  EXPECT_DOUBLE_EQ(button.geometry_twips().left, 150);
  form.SetScaleMode(forms::kScaleInches);
  EXPECT_DOUBLE_EQ(button.top(), 240.0 / 1440);
  form.SetScaleMode(forms::kScaleCharacters);
  // The character unit differs by direction: 240 twips high but 120 wide, so the same 615 twips
  // give two different numbers.
  EXPECT_DOUBLE_EQ(button.height(), 615.0 / 240);
  EXPECT_DOUBLE_EQ(button.width(), 615.0 / 120);
}

TEST(WindowModelTest, OuterSizeStaysInTwipsInnerSizeUsesTheScale) {
  Form form("f", 15.0);
  form.SetFrameTwips(90, 390);
  form.SetWidth(8520);
  form.SetHeight(6135);
  form.SetScaleMode(forms::kScalePixels);
  EXPECT_DOUBLE_EQ(form.width(), 8520);
  // Only the inner size loses the frame and follows the scale: 8430 / 15 = 562 pixels, while
  // width() still answers in twips.
  EXPECT_DOUBLE_EQ(form.ScaleWidth(), (8520 - 90) / 15.0);
  EXPECT_DOUBLE_EQ(form.ScaleHeight(), (6135 - 390) / 15.0);
}

TEST(WindowModelTest, ClientSizeAddsTheFrameToTheOuterSize) {
  Form form("f", 15.0);
  form.SetFrameTwips(90, 390);
  form.SetScaleMode(forms::kScalePixels);
  // The arguments are twips even though the form counts in pixels, and the frame is added on top,
  // so the inner size comes out exactly as asked.
  form.SetClientSizeTwips(7920, 5055);
  EXPECT_DOUBLE_EQ(form.width(), 7920 + 90);
  EXPECT_DOUBLE_EQ(form.height(), 5055 + 390);
  EXPECT_DOUBLE_EQ(form.ScaleWidth(), 7920 / 15.0);
  EXPECT_DOUBLE_EQ(form.ScaleHeight(), 5055 / 15.0);
  EXPECT_EQ(ErrorOf([&] { form.SetClientSizeTwips(-1, 100); }), kErrInvalidProperty);
  EXPECT_DOUBLE_EQ(form.width(), 7920 + 90);
}

TEST(WindowModelTest, RefusedValuesLeaveThePropertyUnchanged) {
  Form form("f");
  Control& label = form.AddControl(ControlKind::kLabel, "l", 1);
  label.Move(10, 20, 30, 40);
  EXPECT_EQ(ErrorOf([&] { label.SetWidth(-1); }), kErrInvalidProperty);
  EXPECT_EQ(ErrorOf([&] { label.SetHeight(-0.5); }), kErrInvalidProperty);
  EXPECT_DOUBLE_EQ(label.width(), 30);
  EXPECT_DOUBLE_EQ(label.height(), 40);
  EXPECT_EQ(ErrorOf([&] { form.SetScaleMode(8); }), kErrInvalidProperty);
  EXPECT_EQ(form.scale_mode(), forms::kScaleTwips);
  Control& timer = form.AddControl(ControlKind::kTimer, "t");
  // A timer has no caption and cannot be shown, so both setters must fail; the test asks only for
  // some error, not for a certain number.
  EXPECT_NE(ErrorOf([&] { timer.SetCaption("x"); }), 0);
  EXPECT_NE(ErrorOf([&] { timer.SetVisible(true); }), 0);
  Control& box = form.AddControl(ControlKind::kCheckBox, "c", 1);
  EXPECT_EQ(ErrorOf([&] { box.SetValue(3); }), kErrInvalidProperty);
  EXPECT_EQ(box.value(), 0);
  // A name and index pair must be unique within a form; label l with index 1 already exists.
  EXPECT_EQ(ErrorOf([&] { form.AddControl(ControlKind::kLabel, "l", 1); }), kErrInvalidProperty);
}

TEST(WindowModelTest, ChangingATickRaisesTheClickOnce) {
  Form form("f");
  Control& box = form.AddControl(ControlKind::kCheckBox, "chk", 1);
  int clicks = 0;
  form.on_click = [&](Control& clicked) {
    EXPECT_EQ(&clicked, &box);
    ++clicks;
  };
  // The click comes from the change of value, not from the call: 0 to 1 and 1 to 0 count, the
  // repeated 1 does not, which makes 2. Code that sets a tick therefore runs the click handler
  // too.
  box.SetValue(1);
  box.SetValue(1);  // unchanged: no click
  box.SetValue(0);
  EXPECT_EQ(clicks, 2);
}

TEST(WindowModelTest, BringToFrontOrdersByCall) {
  Form form("f");
  Control& a = form.AddControl(ControlKind::kLabel, "a");
  Control& b = form.AddControl(ControlKind::kLabel, "b");
  // Since b was created last and is raised first, a can end up above it only if the latest call
  // wins.
  b.BringToFront();
  a.BringToFront();
  EXPECT_GT(a.z_order(), b.z_order());
}

TEST(WindowModelTest, ViewsHearEveryChange) {
  Form form("f");
  Control& button = form.AddControl(ControlKind::kCommandButton, "b", 1);
  std::vector<Property> heard;
  // The control takes over the view, so the test keeps hold of the log and reads the notices from
  // there.
  button.AttachView(std::make_unique<RecordingView>(&heard));
  button.SetCaption("Install");
  button.SetEnabled(false);
  button.SetVisible(true);
  button.SetLeft(5);
  EXPECT_EQ(heard, (std::vector<Property>{Property::kCaption, Property::kEnabled,
                                          Property::kVisible, Property::kGeometry}));
  // Emptied so that the check below sees only what the refused width causes.
  heard.clear();
  EXPECT_NE(ErrorOf([&] { button.SetWidth(-5); }), 0);
  EXPECT_TRUE(heard.empty());  // a refused value changes nothing on screen either
}

TEST(WindowModelTest, NewElementCopiesItsTemplatesLook) {
  Form form("f");
  Control& model = form.AddControl(ControlKind::kCommandButton, "cmdButton", 0);
  model.Move(2880, 240, 615, 615);
  model.SetCaption("tmpl");
  model.SetEnabled(false);
  model.SetVisible(false);
  Control& element = form.AddControl(ControlKind::kCommandButton, "cmdButton", 1);
  // AddControl alone gives a bare control; this call brings over caption, enabled state and
  // geometry from the template.
  element.CopyLookFrom(model);
  element.SetVisible(false);
  EXPECT_EQ(element.caption(), "tmpl");
  EXPECT_FALSE(element.enabled());
  EXPECT_DOUBLE_EQ(element.left(), 2880);
  EXPECT_DOUBLE_EQ(element.height(), 615);
}

TEST(MainFormDesignTest, ControlsStandWhereTheDesignPutsThem) {
  Form form("fomMain");
  CreateMainFormDesign(form);
  EXPECT_DOUBLE_EQ(form.width(), 8520);
  EXPECT_DOUBLE_EQ(form.height(), 6135);
  struct Expect {
    const char* name;
    int index;
    forms::Geometry twips;
    const char* caption;
  };
  // Index 0 is the template of a numbered group and -1 a control outside such a group. An empty
  // caption is compared as such, while nullptr skips the comparison, as for lblCopy.
  for (const Expect& e :
       {Expect{"cmdButton", 0, {2880, 240, 615, 615}, ""},
        Expect{"lblText", 0, {4800, 480, 1695, 240}, "Video driver (ATI)"},
        Expect{"picLogo", 0, {120, 240, 2520, 5370}, ""},
        Expect{"chkLabel", 0, {5880, 4800, 3735, 375}, "Check1"},
        Expect{"lblCheckbox", -1, {5880, 5400, 2535, 255}, "This label is for checkbox"},
        Expect{"imgBK", -1, {6240, 2640, 1335, 975}, ""},
        Expect{"lblCopy", -1, {240, 5640, 3135, 255}, nullptr},
        Expect{"cmdINICheck", -1, {2640, 0, 1215, 255}, "INI Checking"}}) {
    Control* control = form.Find(e.name, e.index);
    // Stops the test here, because the lines below use the pointer; the name in the message tells
    // which row failed.
    ASSERT_NE(control, nullptr) << e.name;
    EXPECT_DOUBLE_EQ(control->geometry_twips().left, e.twips.left) << e.name;
    EXPECT_DOUBLE_EQ(control->geometry_twips().top, e.twips.top) << e.name;
    EXPECT_DOUBLE_EQ(control->geometry_twips().width, e.twips.width) << e.name;
    EXPECT_DOUBLE_EQ(control->geometry_twips().height, e.twips.height) << e.name;
    if (e.caption) {
      EXPECT_EQ(control->caption(), e.caption) << e.name;
    }
  }
  EXPECT_DOUBLE_EQ(form.Find("lblText", 0)->font().size, 9.75);
  EXPECT_EQ(form.Find("cmdButton", 0)->font().name, "MS Sans Serif");
  EXPECT_EQ(form.Find("lblCopy")->font().name, "Tahoma");  // the window's font
  EXPECT_TRUE(form.Find("lblCopy")->font().bold);
  EXPECT_FALSE(form.Find("lblCopy")->enabled());
  // The timer must not run from the start; it waits until something enables it.
  EXPECT_FALSE(form.Find("timCheckClick")->enabled());
}

}  // namespace
}  // namespace cdmenu
