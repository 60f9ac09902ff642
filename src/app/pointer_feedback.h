// Picture buttons under the pointer, and the click block of a button.
#pragma once

#include <cstdint>
#include <string>

#include "app/main_form.h"

namespace cdmenu {

struct ButtonRecord;

// The pictures a button shows at rest and under the pointer: the state-1
// pair when ShowsState1, otherwise Pic_Enabled and Pic_MouseOver.
struct ButtonPictures {
  std::string resting;
  std::string hover;
};
ButtonPictures PicturesOf(const ButtonRecord& record);

// The pointer is over button `index`: it shows its hover picture and the
// button that had it gets its resting picture back. Buttons without a
// hover picture change nothing.
void cmdButton_MouseMove(MainForm& main, int16_t index);

// The pointer is over the window's background: the hovered button rests.
void Form_MouseMove(MainForm& main);

// The first step of every button click: releases a blocked button and blocks
// the clicked one for its TimeBetweenClick (when above 0) with timCheckClick.
void BlockButtonForClick(MainForm& main, int16_t index);

// timCheckClick ran out: the blocked button is enabled again.
void timCheckClick_Timer(MainForm& main);

}  // namespace cdmenu
