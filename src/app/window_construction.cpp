/*
 * Turns the menu's records into property changes on the form's controls. BuildMenuWindow pairs
 * each control with the record of the same index, has a decision function judge it and lets a
 * helper apply the result. The dialog's settings belong first, since the background is measured in
 * the form's scale, and the company line last, since it looks for a picture that came out enabled.
 * Property changes run as separate steps, so one that fails does not hold back the next.
 */
#include "app/window_construction.h"

#include "app/menu_decisions.h"
#include "app/menu_elements.h"
#include "common/run_step.h"

namespace cdmenu {
namespace {

// Every construction step runs with RunStep: a failing step is skipped.

template <typename Record>
Record* RecordAt(std::vector<Record>& records, int index) {
  // Null past the end, which makes the callers skip the element. A negative index turns into a
  // huge size_t and gives null too.
  return static_cast<size_t>(index) < records.size() ? &records[index] : nullptr;
}

void BuildButton(forms::Control& button, ButtonRecord& record, const MenuRunContext& facts,
                 RegistryAccess& registry, platform::PictureLoader& pictures) {
  // The decision takes the button's present enabled state, so it must be made before the steps
  // below change that state.
  ButtonDecision decision = DecideButton(&record, button.enabled(), facts, registry);
  for (const std::string& picture : decision.pictures) ShowPicture(pictures, &button, picture);
  if (decision.hidden) RunStep([&] { button.SetVisible(false); });
  if (decision.supported) {
    RunStep([&] { button.SetEnabled(true); });
    RunStep([&] { button.BringToFront(); });
  } else {
    // An unsupported button is only greyed; labels, pictures and checkboxes are hidden as well.
    RunStep([&] { button.SetEnabled(false); });
  }
}

void Withdraw(forms::Control& control) {
  RunStep([&] { control.SetEnabled(false); });
  RunStep([&] { control.SetVisible(false); });
}

// Labels and pictures.
void BuildShown(forms::Control& control, bool supported, bool transparent) {
  if (!supported) {
    Withdraw(control);
    return;
  }
  // Visibility is left as it was; only Withdraw changes it.
  RunStep([&] { control.SetEnabled(true); });
  RunStep([&] { control.BringToFront(); });
  if (transparent) RunStep([&] { control.SetBackStyle(forms::kBackTransparent); });
}

void BuildCheckbox(forms::Control& box, forms::Control& label, const CheckboxDecision& decision) {
  if (!decision.supported) {
    RunStep([&] { box.SetEnabled(false); });
    RunStep([&] { label.SetEnabled(false); });
    RunStep([&] { box.SetVisible(false); });
    RunStep([&] { label.SetVisible(false); });
    return;
  }
  RunStep([&] { box.SetEnabled(true); });
  RunStep([&] { label.SetEnabled(true); });
  RunStep([&] { box.SetVisible(true); });
  RunStep([&] { label.SetVisible(true); });
  RunStep([&] { box.BringToFront(); });
  RunStep([&] { label.BringToFront(); });
  RunStep([&] { label.SetBackStyle(forms::kBackTransparent); });
  // Without a decided value the box keeps the tick it has.
  if (decision.value) RunStep([&] { box.SetValue(*decision.value); });
}

void PlaceBackground(forms::Form& form, const MenuRecords& records) {
  // The form must hold imgBK, as the result of Find is used unchecked.
  forms::Control& image = *form.Find("imgBK");
  if (!records.g_bBKImageEnabled) {
    RunStep([&] { image.SetVisible(false); });
    return;
  }
  RunStep([&] { image.SetVisible(true); });
  if (records.g_bBKImageStretch) RunStep([&] { image.SetStretch(true); });
  if (records.g_bBKImageClipped) {
    forms::Control& column = *form.Find("picLogo", 0);
    // Leaves the template picture's column free with an equal margin on both sides: left 10 and
    // width 100 put the image at 120, and a form 640 wide leaves it 520.
    double left = 2 * column.left() + column.width();
    RunStep([&] { image.Move(left, 0, form.ScaleWidth() - left, form.ScaleHeight()); });
  } else {
    RunStep([&] { image.Move(0, 0, form.ScaleWidth(), form.ScaleHeight()); });
  }
}

}  // namespace

void ApplyDialogSettings(forms::Form& form, platform::PictureLoader& pictures,
                         const DialogRecord& dialog) {
  RunStep([&] { form.SetCaption(dialog.Caption); });
  RunStep([&] {
    // A picture that does not load gives null, and the form keeps its icon.
    if (auto icon = pictures.Load(dialog.Icon)) form.SetIcon(std::move(icon));
  });
  RunStep([&] { form.SetScaleMode(dialog.ScaleMode); });
  RunStep([&] { form.SetWidth(dialog.Width); });
  RunStep([&] { form.SetHeight(dialog.Height); });
}

void BuildMenuWindow(forms::Form& form, MenuRecords& menu, const MenuRunContext& facts,
                     RegistryAccess& registry, platform::PictureLoader& pictures) {
  // Index 0 is the template, so the elements run from 1 up to and including the stored index.
  for (int n = 1; n <= menu.g_ButtonIndex; ++n) {
    forms::Control* button = form.Find("cmdButton", n);
    ButtonRecord* record = RecordAt(menu.g_ButtonRecords, n);
    if (button && record) BuildButton(*button, *record, facts, registry, pictures);
  }
  for (int n = 1; n <= menu.g_TextIndex; ++n) {
    forms::Control* label = form.Find("lblText", n);
    LabelRecord* record = RecordAt(menu.g_LabelRecords, n);
    if (label && record) BuildShown(*label, DecideLabel(record, facts, registry), true);
  }
  for (int n = 1; n <= menu.g_PictureIndex; ++n) {
    forms::Control* picture = form.Find("picLogo", n);
    PictureRecord* record = RecordAt(menu.g_PictureRecords, n);
    if (picture && record) BuildShown(*picture, DecidePicture(record, facts, registry), false);
  }
  forms::Control& label = *form.Find("lblCheckbox");
  for (int n = 1; n <= menu.g_CheckboxIndex; ++n) {
    forms::Control* box = form.Find("chkLabel", n);
    CheckboxRecord* record = RecordAt(menu.g_CheckboxRecords, n);
    if (box && record) BuildCheckbox(*box, label, DecideCheckbox(record, facts, registry));
  }
  PlaceBackground(form, menu);
}

void PlaceCompanyLine(forms::Form& form, const MenuRecords& records) {
  forms::Control& line = *form.Find("lblCopy");
  // The left edge is fixed in twips, a sixth of an inch, whatever scale mode the dialog chose.
  RunStep([&] {
    forms::Geometry g = line.geometry_twips();
    g.left = 240;
    line.SetGeometryTwips(g);
  });
  for (int n = 1; n <= records.g_PictureIndex; ++n) {
    forms::Control* picture = form.Find("picLogo", n);
    // The first enabled picture decides; the break below ends the search.
    if (!picture || !picture->enabled()) continue;
    RunStep([&] {
      line.SetTop(picture->top() + picture->height());
      if (line.top() + line.height() > form.ScaleHeight()) {
        // Read after SetTop, so it holds the new position. The outer height is worked out in
        // twips: a form of 6000 with 360 units of 15 twips inside has a frame of 600, so a line
        // ending at 5700 makes the form 6300 high.
        const forms::Geometry& g = line.geometry_twips();
        double frame = form.height() - form.ScaleHeight() * form.TwipsPerUnitY();
        form.SetHeight(g.top + g.height + frame);
      }
    });
    break;
  }
}

}  // namespace cdmenu
