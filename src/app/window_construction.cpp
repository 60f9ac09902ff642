#include "app/window_construction.h"

#include <functional>

#include "app/menu_elements.h"
#include "common/run_error.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

// Runs one construction step; a failing step is skipped.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError&) {
  }
}

bool Contains(const std::string& list, const std::string& code) { return InStrI(list, code) > 0; }

bool ModelFits(const MainForm& main, const std::string& list) {
  return CountModelMatches(list, main.g_strModel, ",") > 0;
}

bool HasConditions(const std::vector<RegCondition>& reg) { return reg.size() > 1; }

bool RegistryTest(MainForm& main, std::vector<RegCondition>* reg) {
  bool holds = false;
  Step([&] { holds = EvaluateRegConditions(reg, ConditionOwner::kMenu, main.registry); });
  return holds;
}

// Reads the state value of a State1 condition into its RegValue when the
// section named a key and a value name and no type or value of its own.
// Returns whether it applied.
bool ReadState1(MainForm& main, RegCondition* state1) {
  if (state1->RegKey.empty() || state1->RegSubkey.empty() || !state1->RegType.empty() ||
      !state1->RegValue.empty()) {
    return false;
  }
  std::string value;
  Step([&] {
    uint32_t hive =
        state1->RegHkey.empty() ? platform::kHkeyLocalMachine : HiveFromText(state1->RegHkey);
    value = main.registry.GetRegString(state1->RegKey, state1->RegSubkey, hive);
  });
  state1->RegValue = value;
  return true;
}

// The OS test of buttons: the list names the system, WIN2K8 is not taken
// from a WIN2K8R2 entry, and the section enabled the button.
bool ButtonOsTest(const MainForm& main, const std::string& list, const platform::Control& button) {
  if (!Contains(list, main.g_strOS)) return false;
  if (main.g_strOS == "WIN2K8" && InStrI(list, "WIN2K8") == InStrI(list, "WIN2K8R2")) return false;
  return button.enabled();
}

template <typename Record>
Record* RecordAt(std::vector<Record>& records, int16_t index) {
  return static_cast<size_t>(index) < records.size() ? &records[index] : nullptr;
}

void BuildButton(MainForm& main, platform::Control& button, ButtonRecord& record) {
  bool supported = false;
  bool model_fits = true;
  if (!record.Pic_Enabled.empty()) ShowPicture(main, &button, record.Pic_Enabled);
  if (ButtonOsTest(main, record.SupportOS, button)) {
    if (!record.SupportMBModel.empty()) {
      supported = ModelFits(main, record.SupportMBModel);
      model_fits = supported;
    } else if (HasConditions(record.Reg)) {
      supported = RegistryTest(main, &record.Reg);
    } else {
      supported = true;
    }
  } else if (record.SupportMBModel.empty() || ModelFits(main, record.SupportMBModel)) {
    if (!record.Pic_Disabled.empty()) ShowPicture(main, &button, record.Pic_Disabled);
  } else {
    Step([&] { button.SetVisible(false); });
  }
  if (supported) {
    Step([&] { button.SetEnabled(true); });
    Step([&] { button.BringToFront(); });
    if (ReadState1(main, &record.State1) && record.State1.RegValue == "1" &&
        !record.Pic_State1Enabled.empty() && !record.Pic_State1MouseOver.empty()) {
      ShowPicture(main, &button, record.Pic_State1Enabled);
    }
  } else {
    Step([&] { button.SetEnabled(false); });
  }
  if (!model_fits) Step([&] { button.SetVisible(false); });
}

// Labels and pictures: supported by model list, registry test or at once.
template <typename Record>
bool ElementSupported(MainForm& main, Record& record) {
  if (!Contains(record.SupportOS, main.g_strOS)) return false;
  if (!record.SupportMBModel.empty()) return ModelFits(main, record.SupportMBModel);
  if (HasConditions(record.Reg)) return RegistryTest(main, &record.Reg);
  return true;
}

void Withdraw(platform::Control& control) {
  Step([&] { control.SetEnabled(false); });
  Step([&] { control.SetVisible(false); });
}

void BuildCheckbox(MainForm& main, platform::Control& box, CheckboxRecord& record) {
  platform::Control& label = main.lblCheckbox();
  bool supported = false;
  if (Contains(record.SupportOS, main.g_strOS)) {
    supported = HasConditions(record.Reg) ? RegistryTest(main, &record.Reg) : true;
  }
  if (!supported) {
    Step([&] { box.SetEnabled(false); });
    Step([&] { label.SetEnabled(false); });
    Step([&] { box.SetVisible(false); });
    Step([&] { label.SetVisible(false); });
    return;
  }
  Step([&] { box.SetEnabled(true); });
  Step([&] { label.SetEnabled(true); });
  Step([&] { box.SetVisible(true); });
  Step([&] { label.SetVisible(true); });
  Step([&] { box.BringToFront(); });
  Step([&] { label.BringToFront(); });
  Step([&] { label.SetBackStyle(platform::kBackTransparent); });
  if (ReadState1(main, &record.State1)) {
    Step([&] { box.SetValue(record.State1.RegValue == "1" ? 1 : 0); });
  }
}

void PlaceBackground(MainForm& main) {
  platform::Control& image = main.imgBK();
  if (!main.g_bBKImageEnabled) {
    Step([&] { image.SetVisible(false); });
    return;
  }
  Step([&] { image.SetVisible(true); });
  if (main.g_bBKImageStretch) Step([&] { image.SetStretch(true); });
  const platform::Form& form = main.form;
  if (main.g_bBKImageClipped) {
    platform::Control& column = main.picLogo0();
    double left = 2 * column.left() + column.width();
    Step([&] { image.Move(left, 0, form.ScaleWidth() - left, form.ScaleHeight()); });
  } else {
    Step([&] { image.Move(0, 0, form.ScaleWidth(), form.ScaleHeight()); });
  }
}

}  // namespace

void ApplyDialogSettings(MainForm& main, const DialogRecord& dialog) {
  platform::Form& form = main.form;
  Step([&] { form.SetCaption(dialog.Caption); });
  Step([&] {
    if (auto icon = main.platform.pictures.Load(dialog.Icon)) form.SetIcon(std::move(icon));
  });
  Step([&] { form.SetScaleMode(dialog.ScaleMode); });
  Step([&] { form.SetWidth(dialog.Width); });
  Step([&] { form.SetHeight(dialog.Height); });
}

void BuildMenuWindow(MainForm& main) {
  for (int16_t n = 1; n <= main.g_ButtonIndex; ++n) {
    platform::Control* button = main.form.Find("cmdButton", n);
    ButtonRecord* record = RecordAt(main.g_ButtonRecords, n);
    if (button && record) BuildButton(main, *button, *record);
  }
  for (int16_t n = 1; n <= main.g_TextIndex; ++n) {
    platform::Control* label = main.form.Find("lblText", n);
    LabelRecord* record = RecordAt(main.g_LabelRecords, n);
    if (!label || !record) continue;
    if (ElementSupported(main, *record)) {
      Step([&] { label->SetEnabled(true); });
      Step([&] { label->BringToFront(); });
      Step([&] { label->SetBackStyle(platform::kBackTransparent); });
    } else {
      Withdraw(*label);
    }
  }
  for (int16_t n = 1; n <= main.g_PictureIndex; ++n) {
    platform::Control* picture = main.form.Find("picLogo", n);
    PictureRecord* record = RecordAt(main.g_PictureRecords, n);
    if (!picture || !record) continue;
    if (ElementSupported(main, *record)) {
      Step([&] { picture->SetEnabled(true); });
      Step([&] { picture->BringToFront(); });
    } else {
      Withdraw(*picture);
    }
  }
  for (int16_t n = 1; n <= main.g_CheckboxIndex; ++n) {
    platform::Control* box = main.form.Find("chkLabel", n);
    CheckboxRecord* record = RecordAt(main.g_CheckboxRecords, n);
    if (box && record) BuildCheckbox(main, *box, *record);
  }
  PlaceBackground(main);
}

void PlaceCompanyLine(MainForm& main) {
  platform::Form& form = main.form;
  platform::Control& line = main.lblCopy();
  Step([&] {
    platform::Geometry g = line.geometry_twips();
    g.left = 240;
    line.SetGeometryTwips(g);
  });
  for (int16_t n = 1; n <= main.g_PictureIndex; ++n) {
    platform::Control* picture = form.Find("picLogo", n);
    if (!picture || !picture->enabled()) continue;
    Step([&] {
      line.SetTop(picture->top() + picture->height());
      if (line.top() + line.height() > form.ScaleHeight()) {
        const platform::Geometry& g = line.geometry_twips();
        double frame = form.height() - form.ScaleHeight() * form.TwipsPerUnitY();
        form.SetHeight(g.top + g.height + frame);
      }
    });
    break;
  }
}

}  // namespace cdmenu
