// A form whose window moves to a monitor of another DPI (WM_DPICHANGED, as
// Windows sends it to a per-monitor aware program): the window takes the
// rectangle the system suggests, and every control its place, size, font and
// picture at the new DPI; back at 96 DPI everything is as before.
#include <windows.h>

#include "form_test_support.h"
#include "wintest.h"

namespace {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using formtest::RectInParent;
using formtest::ShownForm;
using formtest::WaitForPixel;

constexpr COLORREF kRed = RGB(220, 30, 30);

struct Place {
  LONG left, top, width, height;
};

Place PlaceOf(HWND child) {
  RECT r = RectInParent(child);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool operator==(const Place& a, const Place& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

LONG FontHeight(HWND control) {
  auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  LOGFONTA log = {};
  if (!font || !GetObjectA(font, sizeof log, &log)) return 0;
  return log.lfHeight;
}

// Tells the form's window that it is now on a monitor of `dpi`, suggesting
// `outer` (screen coordinates) as its new rectangle.
void MoveToDpi(HWND form, int dpi, const RECT& outer) {
  RECT suggested = outer;
  SendMessageA(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  formtest::Pump(form, 100);
}

WT_TEST(FormFollowsItsWindowToAMonitorOfAnotherDpi) {
  ShownForm shown;
  // 615 twips: a 41-pixel button at (192, 16) at 96 DPI, filled by its picture.
  Control& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {2880, 240, 615, 615}, 1);
  button.SetToolTip("Install");
  button.SetPicture(formtest::SolidPicture(41, 41, kRed));
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {4800, 480, 1695, 240}, 1);
  label.SetCaption("Video driver");
  cdmenu::forms::Font font;
  font.name = "Tahoma";
  font.size = 9.75;
  label.SetFont(font);
  // A picture box that sizes itself to its 20 x 30 picture.
  Control& logo = shown.Add(ControlKind::kPictureBox, "picLogo", {120, 240, 2520, 5370}, 1);
  logo.SetToolTip("Logo");
  logo.SetAutoSize(true);
  logo.SetPicture(formtest::SolidPicture(20, 30, kRed));
  for (Control* c : {&button, &label, &logo}) c->SetVisible(true);
  shown.Show();
  HWND form = shown.window();
  HWND button_window = formtest::ChildWithText(form, "Install");
  HWND label_window = formtest::ChildWithText(form, "Video driver");
  HWND logo_window = formtest::ChildWithText(form, "Logo");
  WT_CHECK(button_window && label_window && logo_window);
  if (!button_window || !label_window || !logo_window) return;

  const Place button_96 = PlaceOf(button_window);
  const Place label_96 = PlaceOf(label_window);
  const Place logo_96 = PlaceOf(logo_window);
  WT_CHECK(button_96 == (Place{192, 16, 41, 41}));
  WT_CHECK(label_96 == (Place{320, 32, 113, 16}));
  WT_CHECK_EQ(FontHeight(label_window), -13L);  // 9.75 points at 96 DPI
  RECT outer_96;
  GetWindowRect(form, &outer_96);

  RECT outer_144 = {outer_96.left, outer_96.top, outer_96.left + 852, outer_96.top + 614};
  MoveToDpi(form, 144, outer_144);
  RECT now;
  GetWindowRect(form, &now);
  WT_CHECK(EqualRect(&now, &outer_144));
  // 2880 twips are 288 pixels at 144 DPI, 615 twips 61.5 (62).
  WT_CHECK(PlaceOf(button_window) == (Place{288, 24, 62, 62}));
  WT_CHECK(PlaceOf(label_window) == (Place{480, 48, 170, 24}));
  WT_CHECK_EQ(FontHeight(label_window), -20L);  // 9.75 points at 144 DPI
  // The picture box keeps its size in twips: one and a half times its pixels.
  Place logo_144 = PlaceOf(logo_window);
  WT_CHECK_EQ(logo_144.width, (logo_96.width * 3 + 1) / 2);
  WT_CHECK_EQ(logo_144.height, (logo_96.height * 3 + 1) / 2);
  // Its picture is drawn at 30 x 45 pixels: red down to row 44 of the
  // picture, which at 96 DPI would be the box's face below row 29.
  POINT inside = {logo_144.left + logo_144.width / 2, logo_144.top + logo_144.height - 6};
  WT_CHECK_EQ(WaitForPixel(form, inside.x, inside.y, kRed), kRed);
  // The button's picture, 62 pixels now, fills its face up to the raised
  // edge; at 41 pixels it would leave 8 pixels of face around it.
  WT_CHECK_EQ(WaitForPixel(form, 288 + 4, 24 + 4, kRed), kRed);

  MoveToDpi(form, 96, outer_96);
  WT_CHECK(PlaceOf(button_window) == button_96);
  WT_CHECK(PlaceOf(label_window) == label_96);
  WT_CHECK(PlaceOf(logo_window) == logo_96);
  WT_CHECK_EQ(FontHeight(label_window), -13L);
}

}  // namespace
