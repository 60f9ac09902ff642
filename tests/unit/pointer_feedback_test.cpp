/*
 * Calls the form's mouse, click and timer handlers directly and checks what the buttons then show
 * and whether they can be clicked. Hovering is tracked in g_LastFocusButton, so the result of a
 * move depends on the moves before it. Blocking after a click is shared in the same way through a
 * single timer, which a later click or the timer's own event turns off. The choice between normal
 * and state-1 pictures is tested apart from the window, through PicturesOf.
 */
#include "app/pointer_feedback.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace cdmenu {
namespace {

using testing::PicturePath;

// Buttons are numbered from 1 in the order they are added, which leaves 0 in g_LastFocusButton to
// mean that none is hovered.
class PointerFeedbackTest : public ::testing::Test {
 protected:
  // Only makes the record, with "a" giving a.bmp and a_over.bmp; the test can still change it
  // before AddButton.
  ButtonRecord Hovering(const std::string& name) {
    ButtonRecord record;
    record.Pic_Enabled = app.Image(name + ".bmp");
    record.Pic_MouseOver = app.Image(name + "_over.bmp");
    return record;
  }
  // Empty when the button has no picture.
  std::string Shown(int n) { return PicturePath(app.Button(n).picture()); }
  void Over(int n) { app.main.form.on_mouse_move(&app.Button(n)); }
  void OverBackground() { app.main.form.on_mouse_move(nullptr); }

  testing::MenuCopy app;
};

TEST_F(PointerFeedbackTest, HoverSwapsAndTheBackgroundRestores) {
  app.AddButton(Hovering("a"));
  app.AddButton(Hovering("b"));
  Over(1);
  EXPECT_EQ(Shown(1), "D:\\res\\a_over.bmp");
  EXPECT_EQ(app.main.g_LastFocusButton, 1);
  // The pointer goes straight from one button to the next with no background between, so this one
  // move has to restore the first and swap the second.
  Over(2);
  EXPECT_EQ(Shown(1), "D:\\res\\a.bmp");
  EXPECT_EQ(Shown(2), "D:\\res\\b_over.bmp");
  OverBackground();
  EXPECT_EQ(Shown(2), "D:\\res\\b.bmp");
  EXPECT_EQ(app.main.g_LastFocusButton, 0);
}

TEST_F(PointerFeedbackTest, ButtonWithoutHoverPictureChangesNothing) {
  app.AddButton(Hovering("a"));
  // Pic_MouseOver is left unset. Such a button doesn't take over as the hovered one, so the first
  // is not restored either.
  ButtonRecord plain;
  plain.Pic_Enabled = app.Image("plain.bmp");
  app.AddButton(plain);
  Over(1);
  Over(2);  // the first keeps its hover picture
  EXPECT_EQ(Shown(1), "D:\\res\\a_over.bmp");
  EXPECT_EQ(app.main.g_LastFocusButton, 1);
  app.main.form.on_mouse_move(app.main.form.Find("lblCheckbox"));  // a label: nothing
  EXPECT_EQ(Shown(1), "D:\\res\\a_over.bmp");
}

TEST_F(PointerFeedbackTest, SecondMoveOverTheSameButtonLoadsNothing) {
  app.AddButton(Hovering("a"));
  Over(1);
  app.fake.files.RemoveFile("D:\\res\\a_over.bmp");  // a second load would now fail...
  app.Button(1).SetPicture(nullptr);                 // ...and this shows whether one ran
  // Button 1 is still the hovered one, so the move must end before any picture is loaded or set.
  Over(1);
  EXPECT_EQ(Shown(1), "");
}

struct StateCase {
  const char* value;
  bool state1_over;  // the state-1 hover picture is given
  const char* expected_hover;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const StateCase& c, std::ostream* os) { *os << (c.value ? c.value : "(none)"); }

class StateOnePicturesTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateOnePicturesTest, StateOneNeedsBothPicturesAndExactlyOne) {
  ButtonRecord record;
  record.Pic_Enabled = "rest";
  record.Pic_MouseOver = "over";
  record.Pic_State1Enabled = "rest1";
  if (GetParam().state1_over) record.Pic_State1MouseOver = "over1";
  // The value is compared as text: "01", " 1" and "1 " equal 1 as numbers, yet they get the normal
  // hover picture.
  record.State1.RegValue = GetParam().value;
  EXPECT_EQ(PicturesOf(record).hover, GetParam().expected_hover);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StateOnePicturesTest,
    ::testing::Values(StateCase{"1", true, "over1"}, StateCase{"01", true, "over"},
                      StateCase{" 1", true, "over"}, StateCase{"1 ", true, "over"},
                      StateCase{"0", true, "over"}, StateCase{"1", false, "over"}));

TEST_F(PointerFeedbackTest, ClickBlocksForItsTimeAndAnotherClickReleases) {
  ButtonRecord blocking = Hovering("a");
  blocking.TimeBetweenClick = 5000;
  app.AddButton(blocking);
  app.AddButton(Hovering("b"));  // no blocking time
  // Held as a reference, so the checks below see the timer's state after each click.
  forms::Control& timer = app.main.timCheckClick();
  app.main.form.on_click(app.Button(1));
  EXPECT_FALSE(app.Button(1).enabled());
  EXPECT_TRUE(timer.enabled());
  EXPECT_EQ(timer.interval(), 5000);
  // This click first frees button 1. Button 2 has no blocking time of its own, so the timer is not
  // started again and stays off.
  app.main.form.on_click(app.Button(2));
  EXPECT_TRUE(app.Button(1).enabled());  // released at once
  EXPECT_TRUE(app.Button(2).enabled());  // not blocked itself
  EXPECT_FALSE(timer.enabled());
}

TEST_F(PointerFeedbackTest, TimerRunningOutReleasesTheButton) {
  ButtonRecord blocking = Hovering("a");
  blocking.TimeBetweenClick = 300;
  app.AddButton(blocking);
  app.main.form.on_click(app.Button(1));
  ASSERT_FALSE(app.Button(1).enabled());
  // Raises the timer event by hand, so the test doesn't wait the 300 set above.
  app.main.form.on_timer(app.main.timCheckClick());
  EXPECT_TRUE(app.Button(1).enabled());
  EXPECT_FALSE(app.main.timCheckClick().enabled());
  // The release must leave the blocking time in force for the next click.
  app.main.form.on_click(app.Button(1));  // blocks again
  EXPECT_FALSE(app.Button(1).enabled());
}

}  // namespace
}  // namespace cdmenu
