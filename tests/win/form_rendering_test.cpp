// What a form with real windows shows on the screen: labels over the
// background picture without boxes of their own, picture buttons with their
// picture (greyed while disabled) and focus rectangle, the background image
// stretched or at its own size, labels behind windowed controls, tooltips.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>

#include "form_test_support.h"
#include "wintest.h"

namespace {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using formtest::ChildWithText;
using formtest::Near;
using formtest::ScreenPixel;
using formtest::ShownForm;
using formtest::WaitForPixel;

constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kBlue = RGB(20, 40, 220);

// A form whose whole inner area shows a red background picture.
struct RedForm {
  ShownForm shown;
  Control& image;
  RedForm() : image(shown.Add(ControlKind::kImage, "imgBK", {0, 0, 0, 0})) {
    image.SetPicture(formtest::SolidPicture(16, 16, kRed));
    image.SetStretch(true);
    image.Move(0, 0, shown.form().ScaleWidth(), shown.form().ScaleHeight());
  }
  HWND window() const { return shown.window(); }
};

// Whether any pixel of the rectangle (client coordinates of `window`) shows
// a colour near `colour`.
bool AnyPixelNear(HWND window, RECT area, COLORREF colour) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (Near(ScreenPixel(window, x, y), colour, 40)) return true;
    }
  }
  return false;
}

WT_TEST(TransparentLabelShowsTheBackgroundPictureAroundItsText) {
  RedForm f;
  // 3000 x 450 twips: 200 x 30 pixels at (40, 40).
  Control& label = f.shown.Add(ControlKind::kLabel, "lblText", {600, 600, 3000, 450}, 1);
  label.SetCaption("WWW");
  label.SetBackStyle(cdmenu::forms::kBackTransparent);
  Control& opaque = f.shown.Add(ControlKind::kLabel, "lblText", {600, 1500, 3000, 450}, 2);
  opaque.SetCaption("WWW");
  f.shown.Show();
  HWND form = f.window();
  HWND label_window = ChildWithText(form, "WWW");
  WT_CHECK(label_window != nullptr);

  // Far right in the label, where the short caption leaves room: the picture.
  WT_CHECK_EQ(WaitForPixel(form, 230, 60, kRed), kRed);
  // The opaque label is a box of button face.
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  WT_CHECK_EQ(WaitForPixel(form, 230, 120, face), face);
  // The caption is drawn: dark strokes at the label's left.
  COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  WT_CHECK(AnyPixelNear(form, {40, 40, 70, 56}, ink));
  WT_CHECK(AnyPixelNear(form, {40, 100, 70, 116}, ink));
  // Beside the labels, the picture.
  WT_CHECK_EQ(WaitForPixel(form, 300, 200, kRed), kRed);

  // A new caption does not leave the old one behind.
  label.SetCaption("");
  WT_CHECK_EQ(WaitForPixel(form, 45, 48, kRed), kRed);
  WT_CHECK(!AnyPixelNear(form, {40, 40, 70, 56}, ink));
}

WT_TEST(BackgroundImageStretchedOrAtItsOwnSize) {
  ShownForm shown;
  // 1500 twips: 100 pixels.
  Control& image = shown.Add(ControlKind::kImage, "imgBK", {0, 0, 1500, 1500});
  image.SetPicture(formtest::SolidPicture(10, 10, kBlue));
  shown.Show();
  HWND form = shown.window();
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  WT_CHECK_EQ(WaitForPixel(form, 5, 5, kBlue), kBlue);
  WT_CHECK_EQ(WaitForPixel(form, 50, 50, face), face);
  image.SetStretch(true);
  WT_CHECK_EQ(WaitForPixel(form, 50, 50, kBlue), kBlue);
  WT_CHECK_EQ(WaitForPixel(form, 120, 50, face), face);
  image.SetVisible(false);
  WT_CHECK_EQ(WaitForPixel(form, 5, 5, face), face);
}

WT_TEST(PictureButtonDrawsItsPictureGreyedWhenDisabled) {
  ShownForm shown;
  // 615 twips: 41 pixels at (20, 20), a 21-pixel picture in the middle.
  Control& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 615, 615}, 1);
  button.SetToolTip("Install");
  button.SetPicture(formtest::SolidPicture(21, 21, kBlue));
  shown.Show();
  HWND form = shown.window();
  WT_CHECK_EQ(WaitForPixel(form, 40, 40, kBlue), kBlue);
  // Around the picture: the button face.
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  WT_CHECK_EQ(WaitForPixel(form, 25, 40, face), face);

  button.SetEnabled(false);
  COLORREF greyed = CLR_INVALID;
  formtest::PumpUntil(form, [&] {
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    greyed = ScreenPixel(form, 40, 40);
    return !Near(greyed, kBlue, 40);
  });
  WT_CHECK(!Near(greyed, kBlue, 40));
  // Grey: the three channels nearly alike.
  WT_CHECK(Near(greyed, RGB(GetRValue(greyed), GetRValue(greyed), GetRValue(greyed)), 12));

  button.SetEnabled(true);
  button.SetPicture(nullptr);
  WT_CHECK_EQ(WaitForPixel(form, 40, 40, face), face);
}

WT_TEST(FocusedButtonShowsAFocusRectangle) {
  ShownForm shown;
  // 1215 x 615 twips: 81 x 41 pixels at (20, 20).
  Control& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 1215, 615}, 1);
  button.SetCaption("Go");
  shown.Show();
  HWND form = shown.window();
  formtest::PumpUntil(form, [&] { return GetForegroundWindow() == form; });
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The dotted frame runs three pixels inside the button's edge.
  RECT line = {20 + 10, 20 + 3, 20 + 40, 20 + 4};
  WT_CHECK_EQ(WaitForPixel(form, 30, 23, face), face);
  formtest::PressKey(VK_TAB);
  HWND window = ChildWithText(form, "Go");
  WT_CHECK(formtest::PumpUntil(form, [&] { return GetFocus() == window; }));
  bool dotted = formtest::PumpUntil(form, [&] {
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (int x = line.left; x < line.right; ++x) {
      if (!Near(ScreenPixel(form, x, line.top), face, 16)) return true;
    }
    return false;
  });
  WT_CHECK(dotted);
}

WT_TEST(LabelsLieBehindWindowedControlsWhateverTheirOrder) {
  ShownForm shown;
  Control& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 615, 615}, 1);
  button.SetCaption("Button");
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {300, 300, 3000, 615}, 1);
  label.SetCaption("Label");
  Control& other = shown.Add(ControlKind::kLabel, "lblText", {300, 300, 3000, 615}, 2);
  other.SetCaption("Other");
  button.BringToFront();
  other.BringToFront();
  label.BringToFront();
  HWND form = shown.window();
  std::vector<HWND> order = formtest::Children(form);  // front first
  WT_CHECK_EQ(order.size(), static_cast<size_t>(3));
  WT_CHECK(order.size() == 3 && order[0] == ChildWithText(form, "Button"));
  WT_CHECK(order.size() == 3 && order[1] == ChildWithText(form, "Label"));
  WT_CHECK(order.size() == 3 && order[2] == ChildWithText(form, "Other"));
}

WT_TEST(ControlsWithToolTipsHaveATool) {
  ShownForm shown;
  Control& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 615, 615}, 1);
  button.SetToolTip("Install the network driver");
  Control& label = shown.Add(ControlKind::kLabel, "lblText", {3000, 300, 1500, 300}, 1);
  label.SetCaption("Drivers");
  Control& picture = shown.Add(ControlKind::kPictureBox, "picLogo", {300, 3000, 600, 600}, 1);
  picture.SetToolTip("Logo");
  HWND form = shown.window();
  auto tooltip_window = [form] {
    HWND tips = nullptr;
    for (HWND found = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr); found;
         found = FindWindowExA(nullptr, found, TOOLTIPS_CLASSA, nullptr)) {
      if (GetWindow(found, GW_OWNER) == form) tips = found;
    }
    return tips;
  };
  // The tooltip window comes with the pointer's first move over a tip.
  WT_CHECK(tooltip_window() == nullptr);
  HWND button_window = ChildWithText(form, "Install the network driver");
  SendMessageA(button_window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  HWND tips = tooltip_window();
  WT_CHECK(tips != nullptr);
  if (!tips) return;
  WT_CHECK_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);

  auto tip_of = [&](HWND control) {
    char text[256] = "";
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return std::string(text);
  };
  WT_CHECK_EQ(tip_of(button_window), std::string("Install the network driver"));
  button.SetToolTip("Network");
  WT_CHECK_EQ(tip_of(button_window), std::string("Network"));
  picture.SetToolTip("");
  WT_CHECK_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
}

}  // namespace
