/*
 * Swaps button pictures as the pointer moves and disables a clicked button for a while.
 * g_LastFocusButton holds the button that shows its hover picture, with 0 for none. The tag of
 * timCheckClick holds the index of the blocked button, which Release enables again when the timer
 * fires or the next click comes first.
 */
#include "app/pointer_feedback.h"

#include <string>

#include "app/menu_decisions.h"
#include "app/menu_elements.h"
#include "common/text.h"

namespace cdmenu {
namespace {

// The button index the timer holds in its tag; 0 when none.
int16_t HeldIndex(forms::Control& timer) {
  int16_t index = 0;
  // A tag that does not fit an int16_t counts as 0, the same as no held button.
  return RoundToInt16(LeadingNumber(timer.tag()), &index) ? index : 0;
}

// The tag is the only record of which button is blocked, so it is read before it is reset to "0".
void Release(MainForm& main) {
  forms::Control& timer = main.timCheckClick();
  timer.SetEnabled(false);
  if (forms::Control* button = main.form.Find("cmdButton", HeldIndex(timer))) {
    button->SetEnabled(true);
  }
  timer.SetTag("0");
}

}  // namespace

ButtonPictures PicturesOf(const ButtonRecord& record) {
  if (ShowsState1(record)) return {record.Pic_State1Enabled, record.Pic_State1MouseOver};
  return {record.Pic_Enabled, record.Pic_MouseOver};
}

void cmdButton_MouseMove(MainForm& main, int16_t index) {
  const ButtonRecord& record = ButtonRecordOf(main.menu, index);
  // Leaving early for the button already hovered avoids showing the same picture again on every
  // pointer move.
  if (record.Pic_MouseOver.empty() || index == main.g_LastFocusButton) return;
  ShowPicture(main.services.platform.pictures, main.form.Find("cmdButton", index),
              PicturesOf(record).hover);
  ShowPicture(main.services.platform.pictures, main.form.Find("cmdButton", main.g_LastFocusButton),
              PicturesOf(ButtonRecordOf(main.menu, main.g_LastFocusButton)).resting);
  // The index changes last because the lines above still need the old one to restore that button's
  // picture.
  main.g_LastFocusButton = index;
}

void Form_MouseMove(MainForm& main) {
  if (main.g_LastFocusButton == 0) return;
  ShowPicture(main.services.platform.pictures, main.form.Find("cmdButton", main.g_LastFocusButton),
              PicturesOf(ButtonRecordOf(main.menu, main.g_LastFocusButton)).resting);
  main.g_LastFocusButton = 0;
}

void BlockButtonForClick(MainForm& main, int16_t index) {
  forms::Control& timer = main.timCheckClick();
  // The tag has room for one button. If a second click overwrote it without this release, the
  // first button would stay disabled.
  if (timer.enabled()) Release(main);
  int16_t time = ButtonRecordOf(main.menu, index).TimeBetweenClick;
  // A button without a block time still releases the earlier one above, but starts no block
  // itself.
  if (time <= 0) return;
  timer.SetInterval(time);
  timer.SetTag(std::to_string(index));
  if (forms::Control* button = main.form.Find("cmdButton", index)) button->SetEnabled(false);
  timer.SetEnabled(true);
}

void timCheckClick_Timer(MainForm& main) { Release(main); }

}  // namespace cdmenu
