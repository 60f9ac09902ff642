// Labels with real windows: their font, their border, and sizing themselves
// to their caption on one line or wrapped at their width, the model learning
// the size.
#include <windows.h>

#include <string>

#include "form_test_support.h"
#include "wintest.h"

namespace {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using formtest::ChildWithText;
using formtest::ShownForm;
using formtest::TextExtent;
using formtest::WindowSize;

LOGFONTA FontOf(HWND window) {
  LOGFONTA font = {};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

WT_TEST(LabelUsesItsFontNameSizeAndWeight) {
  ShownForm shown;
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {600, 600, 3000, 450}, 1);
  label.SetCaption("Heading");
  cdmenu::forms::Font font;
  font.name = "Tahoma";
  font.size = 9.75;
  font.bold = true;
  label.SetFont(font);
  HWND window = ChildWithText(shown.window(), "Heading");
  LOGFONTA logical = FontOf(window);
  WT_CHECK_EQ(std::string(logical.lfFaceName), std::string("Tahoma"));
  WT_CHECK_EQ(logical.lfHeight, -13L);  // 9.75 points at 96 dots per inch
  WT_CHECK_EQ(logical.lfWeight, static_cast<LONG>(FW_BOLD));
  font.bold = false;
  font.size = 12;
  label.SetFont(font);
  logical = FontOf(window);
  WT_CHECK_EQ(logical.lfHeight, -16L);
  WT_CHECK_EQ(logical.lfWeight, static_cast<LONG>(FW_NORMAL));
}

WT_TEST(LabelBorderFollowsBorderStyleAndAppearance) {
  ShownForm shown;
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {600, 600, 3000, 450}, 1);
  label.SetCaption("Framed");
  HWND window = ChildWithText(shown.window(), "Framed");
  RECT client;
  GetClientRect(window, &client);
  WT_CHECK_EQ(client.right, 200L);
  label.SetBorderStyle(cdmenu::forms::kBorderFixedSingle);
  WT_CHECK(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  GetClientRect(window, &client);
  WT_CHECK_EQ(client.right, 196L);  // a sunken edge of two pixels
  label.SetAppearance(cdmenu::forms::kAppearanceFlat);
  WT_CHECK(!(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
  WT_CHECK(GetWindowLongPtrA(window, GWL_STYLE) & WS_BORDER);
  GetClientRect(window, &client);
  WT_CHECK_EQ(client.right, 198L);  // a line of one pixel
  label.SetBorderStyle(cdmenu::forms::kBorderNone);
  WT_CHECK(!(GetWindowLongPtrA(window, GWL_STYLE) & WS_BORDER));
  GetClientRect(window, &client);
  WT_CHECK_EQ(client.right, 200L);
}

WT_TEST(AutoSizedLabelTakesTheSizeOfItsCaptionOnOneLine) {
  ShownForm shown;
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {600, 600, 3000, 900}, 1);
  label.SetCaption("Drivers");
  HWND window = ChildWithText(shown.window(), "Drivers");
  WT_CHECK_EQ(WindowSize(window).cx, 200L);  // as placed until it sizes itself
  label.SetAutoSize(true);
  SIZE text = TextExtent(window, "Drivers");
  WT_CHECK(text.cx > 10 && text.cx < 200);
  WT_CHECK_EQ(WindowSize(window).cx, text.cx);
  WT_CHECK_EQ(WindowSize(window).cy, text.cy);
  // The model knows the new size, in twips.
  WT_CHECK_EQ(label.geometry_twips().width, text.cx * 15.0);
  WT_CHECK_EQ(label.geometry_twips().height, text.cy * 15.0);
  WT_CHECK_EQ(label.geometry_twips().left, 600.0);

  // A longer caption makes it wider; a border adds its width.
  const std::string longer = "Drivers and tools for the server board";
  label.SetCaption(longer);
  SIZE wide = TextExtent(window, longer);
  WT_CHECK(wide.cx > text.cx + 50);
  WT_CHECK_EQ(WindowSize(window).cx, wide.cx);
  label.SetBorderStyle(cdmenu::forms::kBorderFixedSingle);
  WT_CHECK_EQ(WindowSize(window).cx, wide.cx + 4);
  WT_CHECK_EQ(WindowSize(window).cy, wide.cy + 4);
  // A size set by the logic gives way to the caption's.
  label.SetWidth(300);
  WT_CHECK_EQ(WindowSize(window).cx, wide.cx + 4);
}

WT_TEST(AutoSizedWrappingLabelKeepsItsWidthAndGrowsDown) {
  ShownForm shown;
  // 900 twips: 60 pixels wide.
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {600, 600, 900, 255}, 1);
  const std::string caption = "one two three four five six seven";
  label.SetCaption(caption);
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  HWND window = ChildWithText(shown.window(), caption);
  SIZE line = TextExtent(window, "one");
  WT_CHECK_EQ(WindowSize(window).cx, 60L);
  WT_CHECK(WindowSize(window).cy >= 3 * line.cy);
  WT_CHECK_EQ(label.geometry_twips().height, WindowSize(window).cy * 15.0);
  // Without wrapping it is one line again.
  label.SetWordWrap(false);
  WT_CHECK_EQ(WindowSize(window).cy, line.cy);
  WT_CHECK(WindowSize(window).cx > 60);
}

}  // namespace
