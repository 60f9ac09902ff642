// The form and its controls as real windows: classes, window texts, places
// in pixels for places in twips, hidden and disabled states, the frame the
// model is told about.
#include <windows.h>

#include "form_test_support.h"
#include "win32/window_views.h"
#include "wintest.h"

namespace {

using cdmenu::forms::ControlKind;
using formtest::ChildWithText;
using formtest::ClassOf;
using formtest::RectInParent;
using formtest::ShownForm;
using formtest::TextOf;

// The result stays a LONG_PTR, the type WT_CHECK_EQ compares below, so the expected style
// constants are cast to it.
LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_EXSTYLE); }

// An inch has 1440 twips, and at 96 dots per inch that makes 15 to the pixel. The fixed pixel
// numbers in the tests below rest on this, so they hold only on a screen of that resolution.
WT_TEST(ScreenHasFifteenTwipsPerPixel) { WT_CHECK_EQ(cdmenu::win32::ScreenTwipsPerPixel(), 15.0); }

WT_TEST(FormWindowHasTheModelsOuterSizeAndInnerSize) {
  ShownForm shown;
  HWND window = shown.window();
  WT_CHECK_EQ(ClassOf(window), std::string("cdmenuForm"));
  WT_CHECK_EQ(TextOf(window), std::string("Form under test"));
  RECT outer;
  GetWindowRect(window, &outer);
  WT_CHECK_EQ(outer.right - outer.left, 568);  // 8520 / 15
  WT_CHECK_EQ(outer.bottom - outer.top, 409);  // 6135 / 15
  RECT client;
  GetClientRect(window, &client);
  // The frame's thickness depends on the system, so the client width is only bounded: narrower
  // than the outer 568 pixels, but not by more than a frame could explain.
  WT_CHECK(client.right > 500 && client.right < 568);
  // The model's scale size is that of the client area, without frame and caption, and is still
  // counted in twips here.
  WT_CHECK_EQ(shown.form().ScaleWidth(), client.right * 15.0);
  WT_CHECK_EQ(shown.form().ScaleHeight(), client.bottom * 15.0);

  // In pixels, and after the model resizes the window.
  shown.form().SetScaleMode(cdmenu::forms::kScalePixels);
  // Width and height stay in twips whatever the scale mode: 6000 / 15 = 400 and 4500 / 15 = 300
  // pixels outside. Only the scale size below changes to pixels.
  shown.form().SetWidth(6000);
  shown.form().SetHeight(4500);
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  WT_CHECK_EQ(outer.right - outer.left, 400);
  WT_CHECK_EQ(outer.bottom - outer.top, 300);
  WT_CHECK_EQ(shown.form().ScaleWidth(), static_cast<double>(client.right));
  WT_CHECK_EQ(shown.form().ScaleHeight(), static_cast<double>(client.bottom));
}

WT_TEST(FormIconComesFromItsPicture) {
  ShownForm shown;
  HWND window = shown.window();
  shown.form().SetIcon(formtest::SolidPicture(32, 32, RGB(0, 160, 0)));
  HICON icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
  WT_CHECK(icon != nullptr);
  ICONINFO info = {};
  // A failed call leaves the zeroed info without bitmaps, so the width below stays 0 and the check
  // fails instead of a bad handle being used.
  WT_CHECK(icon && GetIconInfo(icon, &info));
  BITMAP bitmap = {};
  if (info.hbmColor) GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
  WT_CHECK_EQ(bitmap.bmWidth, 32L);
  // GetIconInfo makes new bitmaps that belong to the caller, so both are deleted here. The icon
  // itself came from WM_GETICON, still belongs to the window's side and is left alone.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  // Without a picture the window has no icon of its own.
  shown.form().SetIcon(nullptr);
  WT_CHECK(SendMessageA(window, WM_GETICON, ICON_BIG, 0) == 0);
}

WT_TEST(EveryControlWithAWindowIsAChildOfItsKind) {
  ShownForm shown;
  HWND form = shown.window();
  // The four numbers are left, top, width and height in twips: 2880, 240, 615 and 615 become 192,
  // 16, 41 and 41 pixels further down.
  auto& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {2880, 240, 615, 615}, 1);
  button.SetCaption("Install");
  auto& label = shown.Add(ControlKind::kLabel, "lblText", {4800, 480, 1695, 240}, 1);
  label.SetCaption("Video driver (ATI)");
  auto& box = shown.Add(ControlKind::kCheckBox, "chkLabel", {5880, 4800, 200, 200}, 1);
  box.SetCaption("Start at logon");
  auto& picture = shown.Add(ControlKind::kPictureBox, "picLogo", {120, 240, 2520, 5370}, 1);
  picture.SetToolTip("The maker's logo");
  auto& text = shown.Add(ControlKind::kTextBox, "txtLicence", {60, 60, 3000, 1500});
  text.SetCaption("Licence");
  shown.Add(ControlKind::kImage, "imgBK", {0, 0, 8000, 5000});
  shown.form().AddControl(ControlKind::kTimer, "timCheckClick");
  shown.Show();

  // Images and timers have no window of their own.
  WT_CHECK_EQ(formtest::Children(form).size(), static_cast<size_t>(5));

  // The windows are found by their text, so each control above was given a different one; two
  // alike could not be told apart here.
  HWND button_window = ChildWithText(form, "Install");
  WT_CHECK(button_window != nullptr);
  WT_CHECK_EQ(ClassOf(button_window), std::string("Button"));
  // Button types are numbers in the low bits, not separate flags, so they are masked and compared
  // whole. Testing the bit of BS_CHECKBOX (2) alone would also match BS_OWNERDRAW (11).
  WT_CHECK_EQ(StyleOf(button_window) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
  WT_CHECK(StyleOf(button_window) & WS_TABSTOP);
  RECT rect = RectInParent(button_window);
  WT_CHECK_EQ(rect.left, 192L);  // 2880 / 15
  WT_CHECK_EQ(rect.top, 16L);
  WT_CHECK_EQ(rect.right - rect.left, 41L);
  WT_CHECK_EQ(rect.bottom - rect.top, 41L);

  HWND label_window = ChildWithText(form, "Video driver (ATI)");
  WT_CHECK(label_window != nullptr);
  WT_CHECK_EQ(ClassOf(label_window), std::string("Static"));
  rect = RectInParent(label_window);
  WT_CHECK_EQ(rect.left, 320L);
  WT_CHECK_EQ(rect.top, 32L);
  WT_CHECK_EQ(rect.right - rect.left, 113L);  // 1695 / 15
  WT_CHECK_EQ(rect.bottom - rect.top, 16L);

  HWND box_window = ChildWithText(form, "Start at logon");
  WT_CHECK(box_window != nullptr);
  WT_CHECK_EQ(ClassOf(box_window), std::string("Button"));
  // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not change its own tick when clicked; the program
  // has to set it.
  WT_CHECK_EQ(StyleOf(box_window) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_CHECKBOX));
  rect = RectInParent(box_window);
  WT_CHECK_EQ(rect.left, 392L);
  // 200 / 15 is 13.33, which comes to 13 whole pixels.
  WT_CHECK_EQ(rect.right - rect.left, 13L);  // 200 twips

  // A picture box without words is known by its tooltip.
  HWND picture_window = ChildWithText(form, "The maker's logo");
  WT_CHECK(picture_window != nullptr);
  WT_CHECK_EQ(ClassOf(picture_window), std::string("Static"));
  WT_CHECK(ExStyleOf(picture_window) & WS_EX_CLIENTEDGE);  // fixed single, 3D
  rect = RectInParent(picture_window);
  // The outer size is the model's size, 2520 / 15 = 168 and 5370 / 15 = 358; the 3D edge lies
  // inside it.
  WT_CHECK_EQ(rect.right - rect.left, 168L);
  WT_CHECK_EQ(rect.bottom - rect.top, 358L);

  HWND text_window = ChildWithText(form, "Licence");
  WT_CHECK(text_window != nullptr);
  WT_CHECK_EQ(ClassOf(text_window), std::string("Edit"));

  // The model moves and resizes in its current unit.
  shown.form().SetScaleMode(cdmenu::forms::kScalePixels);
  // With the form's scale mode in pixels, a control's Move takes pixels too, so the numbers arrive
  // in the window undivided. The window is moved, not made anew: the handle found earlier is still
  // used.
  button.Move(10, 20, 50, 60);
  rect = RectInParent(button_window);
  WT_CHECK_EQ(rect.left, 10L);
  WT_CHECK_EQ(rect.top, 20L);
  WT_CHECK_EQ(rect.right - rect.left, 50L);
  WT_CHECK_EQ(rect.bottom - rect.top, 60L);
}

WT_TEST(HiddenAndDisabledControlsFollowTheModel) {
  ShownForm shown;
  HWND form = shown.window();
  auto& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {100, 100, 615, 615}, 1);
  button.SetCaption("Setup");
  auto& label = shown.Add(ControlKind::kLabel, "lblText", {1000, 100, 1500, 255}, 1);
  label.SetCaption("Heading");
  shown.Show();
  HWND button_window = ChildWithText(form, "Setup");
  HWND label_window = ChildWithText(form, "Heading");
  // IsWindowVisible is true only if the parents are visible as well, so the form has to be shown
  // before this can hold.
  WT_CHECK(IsWindowVisible(button_window));
  WT_CHECK(IsWindowEnabled(button_window));

  button.SetVisible(false);
  label.SetEnabled(false);
  WT_CHECK(!IsWindowVisible(button_window));
  // The two states are independent: a disabled label is still visible, and below a button shown
  // again can be disabled.
  WT_CHECK(IsWindowVisible(label_window));
  WT_CHECK(!IsWindowEnabled(label_window));

  // The handles found before the hiding are used again, so hiding and showing must keep the same
  // window.
  button.SetVisible(true);
  button.SetEnabled(false);
  label.SetVisible(false);
  WT_CHECK(IsWindowVisible(button_window));
  WT_CHECK(!IsWindowEnabled(button_window));
  WT_CHECK(!IsWindowVisible(label_window));

  // A caption change shows in the window text.
  label.SetCaption("Another heading");
  WT_CHECK_EQ(TextOf(label_window), std::string("Another heading"));
}

// Until the form is first shown its windows do not follow the model; then
// the form takes its caption and size, and the controls' windows made then
// hold everything set before: text, place, state, tick, order, and the size
// a self-sizing label measured meanwhile. A hidden control gets its window
// when it is first shown.
WT_TEST(WindowsFollowTheModelFromTheFirstShow) {
  ShownForm shown;
  HWND form = cdmenu::win32::FormWindow(shown.form());
  shown.form().SetCaption("Menu");
  shown.form().SetWidth(6000);
  // The form's window already exists here; only its caption and size lag behind the model.
  WT_CHECK(TextOf(form) != "Menu");
  // The three buttons share one place, so only their order, not their position, sets them apart.
  auto& back = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 615, 615}, 1);
  back.SetCaption("Back");
  auto& front = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 615, 615}, 2);
  front.SetCaption("Front");
  front.SetEnabled(false);
  // No control window exists yet, so the model has to remember this order and apply it when the
  // windows are made.
  front.BringToFront();
  auto& gone = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 300, 615, 615}, 3);
  gone.SetCaption("Gone");
  gone.SetVisible(false);
  auto& box = shown.Add(ControlKind::kCheckBox, "chkLabel", {3000, 300, 1500, 300}, 1);
  box.SetCaption("Ticked");
  box.SetValue(1);
  auto& label = shown.Add(ControlKind::kLabel, "lblText", {3000, 1500, 3000, 900}, 1);
  label.SetCaption("Sized");
  label.SetBorderStyle(cdmenu::forms::kBorderFixedSingle);
  label.SetAutoSize(true);
  // Moving the label after it has sized itself must change only its left edge; the window is later
  // expected at 3300 / 15 = 220.
  label.SetLeft(3300);
  // Kept from before the first show, to be compared at the end with what the real window measures.
  const double measured_width = label.geometry_twips().width;
  WT_CHECK(measured_width != 3000.0);  // measured before any window
  WT_CHECK(formtest::Children(form).empty());

  ShowWindow(form, SW_SHOWNORMAL);  // as the program shows it
  UpdateWindow(form);
  WT_CHECK_EQ(TextOf(form), std::string("Menu"));
  RECT outer;
  GetWindowRect(form, &outer);
  WT_CHECK_EQ(outer.right - outer.left, 400L);  // 6000 / 15
  HWND back_window = ChildWithText(form, "Back");
  HWND front_window = ChildWithText(form, "Front");
  HWND box_window = ChildWithText(form, "Ticked");
  HWND label_window = ChildWithText(form, "Sized");
  WT_CHECK(back_window && front_window && box_window && label_window);
  WT_CHECK(ChildWithText(form, "Gone") == nullptr);
  WT_CHECK(IsWindowEnabled(back_window) && !IsWindowEnabled(front_window));
  WT_CHECK(IsWindowVisible(back_window));
  WT_CHECK_EQ(SendMessageA(box_window, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  std::vector<HWND> order = formtest::Children(form);  // front first, the label last
  // The empty test comes first because front() and back() are undefined on an empty vector.
  WT_CHECK(!order.empty() && order.front() == front_window && order.back() == label_window);
  RECT place = RectInParent(label_window);
  WT_CHECK_EQ(place.left, 220L);  // 3300 / 15
  SIZE text = formtest::TextExtent(label_window, "Sized");
  // The sunken edge takes two pixels on each side, hence 4 in all.
  WT_CHECK_EQ(formtest::WindowSize(label_window).cx, text.cx + 4);  // a 3D border
  // The size measured without a window must agree with the window's own: a text 30 pixels wide
  // would give (30 + 4) * 15 = 510 twips.
  WT_CHECK_EQ(measured_width, (text.cx + 4) * 15.0);

  // Shown now, it takes its place in the order: in front of the label,
  // behind the buttons.
  gone.SetVisible(true);
  HWND gone_window = ChildWithText(form, "Gone");
  WT_CHECK(gone_window != nullptr && IsWindowVisible(gone_window));
  order = formtest::Children(form);
  // The size is checked before the indexes are used. Front is at 0 and the label at 4, so index 2
  // puts this button behind the other two and ahead of the tick box.
  WT_CHECK(order.size() == 5 && order[2] == gone_window && order[4] == label_window);

  // Controls made after the first show get their windows at once.
  auto& late = shown.Add(ControlKind::kCommandButton, "cmdButton", {300, 1500, 615, 615}, 4);
  late.SetCaption("Late");
  WT_CHECK(ChildWithText(form, "Late") != nullptr);
}

WT_TEST(PictureButtonWithoutCaptionIsNamedByItsToolTip) {
  ShownForm shown;
  HWND form = shown.window();
  auto& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {100, 100, 615, 615}, 1);
  button.SetToolTip("Install the network driver");
  shown.Show();
  HWND window = ChildWithText(form, "Install the network driver");
  WT_CHECK(window != nullptr);
  button.SetCaption("LAN");
  WT_CHECK_EQ(TextOf(window), std::string("LAN"));
  // An empty caption counts as none, so the tooltip becomes the window text again.
  button.SetCaption("");
  WT_CHECK_EQ(TextOf(window), std::string("Install the network driver"));
  // While there is no caption, a new tooltip reaches the window text at once.
  button.SetToolTip("Network");
  WT_CHECK_EQ(TextOf(window), std::string("Network"));
}

WT_TEST(PictureBoxTakesTheSizeOfItsPicture) {
  ShownForm shown;
  HWND form = shown.window();
  auto& picture = shown.Add(ControlKind::kPictureBox, "picLogo", {120, 240, 2520, 5370}, 1);
  picture.SetToolTip("logo");
  picture.SetAutoSize(true);
  // With self-sizing on, the picture replaces the 2520 x 5370 twips given above; left and top
  // stay, 120 / 15 = 8 and 240 / 15 = 16.
  picture.SetPicture(formtest::SolidPicture(50, 30, RGB(0, 0, 255)));
  shown.Show();
  HWND window = ChildWithText(form, "logo");
  RECT outer = RectInParent(window);
  RECT client;
  GetClientRect(window, &client);
  WT_CHECK_EQ(outer.left, 8L);
  WT_CHECK_EQ(outer.top, 16L);
  WT_CHECK_EQ(client.right, 50L);  // the picture inside a 3D border
  WT_CHECK_EQ(client.bottom, 30L);
  // The client area is exactly the picture and the border is added outside it: 50 + 2 * 2 = 54,
  // and 30 + 2 * 2 = 34 below.
  WT_CHECK_EQ(outer.right - outer.left, 54L);
  WT_CHECK_EQ(outer.bottom - outer.top, 34L);

  picture.SetAppearance(cdmenu::forms::kAppearanceFlat);
  // A flat border is a line of one pixel, so this picture gives 64 + 2 = 66 pixels outside. Each
  // new picture sizes the same window again.
  picture.SetPicture(formtest::SolidPicture(64, 20, RGB(0, 0, 255)));
  outer = RectInParent(window);
  GetClientRect(window, &client);
  WT_CHECK_EQ(client.right, 64L);
  WT_CHECK_EQ(client.bottom, 20L);
  WT_CHECK_EQ(outer.right - outer.left, 66L);
  WT_CHECK(GetWindowLongPtrA(window, GWL_STYLE) & WS_BORDER);

  picture.SetBorderStyle(cdmenu::forms::kBorderNone);
  // Without a border the outer size equals the picture's, 40 x 40, and the point 20, 20 read below
  // lies in its middle.
  picture.SetPicture(formtest::SolidPicture(40, 40, RGB(0, 0, 255)));
  outer = RectInParent(window);
  WT_CHECK_EQ(outer.right - outer.left, 40L);
  WT_CHECK_EQ(outer.bottom - outer.top, 40L);

  // The picture is drawn: its colour shows inside the box.
  WT_CHECK_EQ(formtest::WaitForPixel(window, 20, 20, RGB(0, 0, 255)), RGB(0, 0, 255));
}

}  // namespace
