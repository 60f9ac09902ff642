// A user's pointer and keyboard on a form with real windows: pointer moves
// reach the model with the control under the pointer (or none over the
// background and its image), Tab and Shift+Tab visit the enabled, visible
// buttons and checkboxes in the order they were made, Enter and Space click
// the focused one.
#include <windows.h>

#include <string>
#include <vector>

#include "form_test_support.h"
#include "wintest.h"

namespace {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using formtest::ChildWithText;
using formtest::PumpUntil;
using formtest::ShownForm;

const Control* const kBackground = nullptr;

// Pointer moves and clicks as the model sees them.
struct Recorder {
  std::vector<const Control*> moves;
  std::vector<const Control*> clicks;

  explicit Recorder(cdmenu::forms::Form& form) {
    form.on_mouse_move = [this](Control* control) { moves.push_back(control); };
    form.on_click = [this](Control& control) { clicks.push_back(&control); };
  }
  bool LastMoveWas(const Control* control) const {
    return !moves.empty() && moves.back() == control;
  }
};

WT_TEST(PointerMovesReportTheControlOrTheBackground) {
  ShownForm shown;
  HWND form = shown.window();
  auto& image = shown.Add(ControlKind::kImage, "imgBK", {3000, 0, 4500, 4500});
  image.SetPicture(formtest::SolidPicture(20, 20, RGB(0, 128, 0)));
  image.SetStretch(true);
  auto& button = shown.Add(ControlKind::kCommandButton, "cmdButton", {600, 600, 615, 615}, 1);
  button.SetCaption("One");
  auto& on_image = shown.Add(ControlKind::kCommandButton, "cmdButton", {4500, 600, 615, 615}, 2);
  on_image.SetCaption("Two");
  auto& blocked = shown.Add(ControlKind::kCommandButton, "cmdButton", {600, 3000, 615, 615}, 3);
  blocked.SetCaption("Three");
  blocked.SetEnabled(false);
  auto& label = shown.Add(ControlKind::kLabel, "lblText", {4500, 3000, 1500, 300}, 1);
  label.SetCaption("Over the image");
  label.SetBackStyle(cdmenu::forms::kBackTransparent);
  Recorder recorder(shown.form());
  shown.Show();
  formtest::Pump(form, 300);

  // 615 twips are 41 pixels: the middle of button One is at (60, 60).
  formtest::MovePointer(form, 60, 60);
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(&button); }));
  formtest::MovePointer(form, 20, 200);  // bare background
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(kBackground); }));
  formtest::MovePointer(form, 320, 60);  // button Two, on the image
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(&on_image); }));
  formtest::MovePointer(form, 400, 100);  // the image counts as background
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(kBackground); }));
  formtest::MovePointer(form, 310, 205);  // the label on the image
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(&label); }));
  formtest::MovePointer(form, 60, 60);
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(&button); }));
  // A disabled button takes no pointer: the form under it does.
  formtest::MovePointer(form, 60, 220);
  WT_CHECK(PumpUntil(form, [&] { return recorder.LastMoveWas(kBackground); }));
  WT_CHECK(recorder.clicks.empty());
}

// Four buttons and a checkbox, of which one button is disabled and one hidden.
struct KeyboardForm {
  ShownForm shown;
  Control& first;
  Control& disabled;
  Control& second;
  Control& box;
  Control& hidden;
  Recorder recorder;

  KeyboardForm()
      : first(Button(1, "First", 600)),
        disabled(Button(2, "Disabled", 1400)),
        second(Button(3, "Second", 2200)),
        box(shown.Add(ControlKind::kCheckBox, "chkLabel", {600, 4000, 200, 200}, 1)),
        hidden(Button(4, "Hidden", 3000)),
        recorder(shown.form()) {
    disabled.SetEnabled(false);
    hidden.SetVisible(false);
    box.SetCaption("Option");
    // As the menu does: each brought to the front in turn, so the last one
    // lies in front. Tab still follows the order they were made in.
    for (Control* control : {&first, &disabled, &second, &box, &hidden}) control->BringToFront();
    shown.Show();
  }
  Control& Button(int index, const char* caption, double top) {
    Control& button =
        shown.Add(ControlKind::kCommandButton, "cmdButton", {600, top, 1215, 615}, index);
    button.SetCaption(caption);
    return button;
  }
  HWND window(const char* text) { return ChildWithText(shown.window(), text); }
  bool FocusOn(const char* text) {
    HWND target = window(text);
    return PumpUntil(shown.window(), [&] { return GetFocus() == target; });
  }
  void Press(WORD key, bool shift = false) {
    formtest::PressKey(key, shift);
    formtest::Pump(shown.window(), 100);
  }
};

WT_TEST(TabVisitsEnabledVisibleButtonsAndCheckboxesInOrder) {
  KeyboardForm f;
  HWND form = f.shown.window();
  WT_CHECK(PumpUntil(form, [&] { return GetForegroundWindow() == form; }));
  // From the form itself, Tab starts at the first control.
  SetFocus(form);
  f.Press(VK_TAB);
  WT_CHECK(f.FocusOn("First"));
  f.Press(VK_TAB);
  WT_CHECK(f.FocusOn("Second"));  // not the disabled one
  f.Press(VK_TAB);
  WT_CHECK(f.FocusOn("Option"));
  f.Press(VK_TAB);
  WT_CHECK(f.FocusOn("First"));  // round again, past the hidden one
  f.Press(VK_TAB, true);
  WT_CHECK(f.FocusOn("Option"));
  f.Press(VK_TAB, true);
  WT_CHECK(f.FocusOn("Second"));
  WT_CHECK(f.recorder.clicks.empty());

  // A control enabled again takes its place in the round.
  f.disabled.SetEnabled(true);
  f.Press(VK_TAB, true);
  WT_CHECK(f.FocusOn("Disabled"));
}

WT_TEST(EnterAndSpaceClickTheFocusedButtonOrCheckbox) {
  KeyboardForm f;
  HWND form = f.shown.window();
  WT_CHECK(PumpUntil(form, [&] { return GetForegroundWindow() == form; }));
  SetFocus(f.window("Second"));
  f.Press(VK_SPACE);
  WT_CHECK(PumpUntil(form, [&] { return f.recorder.clicks.size() == 1; }));
  WT_CHECK(!f.recorder.clicks.empty() && f.recorder.clicks.back() == &f.second);

  f.Press(VK_TAB, true);
  WT_CHECK(f.FocusOn("First"));
  f.Press(VK_RETURN);
  WT_CHECK(PumpUntil(form, [&] { return f.recorder.clicks.size() == 2; }));
  WT_CHECK(f.recorder.clicks.size() == 2 && f.recorder.clicks.back() == &f.first);

  // A checkbox ticks and unticks, and each change is a click.
  SetFocus(f.window("Option"));
  f.Press(VK_SPACE);
  WT_CHECK(PumpUntil(form, [&] { return f.box.value() == 1; }));
  WT_CHECK_EQ(SendMessageA(f.window("Option"), BM_GETCHECK, 0, 0), BST_CHECKED);
  f.Press(VK_RETURN);
  WT_CHECK(PumpUntil(form, [&] { return f.box.value() == 0; }));
  WT_CHECK_EQ(f.recorder.clicks.size(), static_cast<size_t>(4));
  WT_CHECK(f.recorder.clicks.size() == 4 && f.recorder.clicks.back() == &f.box);
}

WT_TEST(DisablingTheFocusedButtonKeepsTabGoing) {
  KeyboardForm f;
  HWND form = f.shown.window();
  WT_CHECK(PumpUntil(form, [&] { return GetForegroundWindow() == form; }));
  SetFocus(f.window("First"));
  // A click blocks the button it came from, as the menu does.
  f.shown.form().on_click = [&](Control& clicked) { clicked.SetEnabled(false); };
  f.Press(VK_SPACE);
  WT_CHECK(PumpUntil(form, [&] { return !f.first.enabled(); }));
  WT_CHECK(GetFocus() == form);
  f.Press(VK_TAB);
  WT_CHECK(f.FocusOn("Second"));
}

WT_TEST(MouseClicksReachTheModel) {
  KeyboardForm f;
  HWND form = f.shown.window();
  HWND second = f.window("Second");
  PostMessageA(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(second, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  WT_CHECK(PumpUntil(form, [&] { return f.recorder.clicks.size() == 1; }));
  WT_CHECK(f.recorder.clicks.size() == 1 && f.recorder.clicks.back() == &f.second);
  // A quick second click is a click too.
  PostMessageA(second, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(second, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  WT_CHECK(PumpUntil(form, [&] { return f.recorder.clicks.size() == 2; }));
}

}  // namespace
