#include "app/window_construction.h"

#include "app/menu_elements.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

// Every construction step runs with RunStep: a failing step is skipped.

bool Contains(const std::string& list, const std::string& code) { return InStrI(list, code) > 0; }

bool ModelFits(const MainForm& main, const std::string& list) {
  return CountModelMatches(list, main.g_strModel, ",") > 0;
}

bool HasConditions(const std::vector<RegCondition>& reg) { return reg.size() > 1; }

bool RegistryTest(MainForm& main, std::vector<RegCondition>* reg) {
  bool holds = false;
  RunStep([&] { holds = EvaluateRegConditions(reg, ConditionOwner::kMenu, main.registry); });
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
  RunStep([&] {
    uint32_t hive = HiveOrLocalMachine(state1->RegHkey);
    value = main.registry.GetRegString(state1->RegKey, state1->RegSubkey, hive);
  });
  state1->RegValue = value;
  return true;
}

// The OS test of buttons: the list names the system, WIN2K8 is not taken
// from a WIN2K8R2 entry, and the section enabled the button.
bool ButtonOsTest(const MainForm& main, const std::string& list, const forms::Control& button) {
  return ButtonListNamesOs(list, main.g_strOS) && button.enabled();
}

template <typename Record>
Record* RecordAt(std::vector<Record>& records, int index) {
  return static_cast<size_t>(index) < records.size() ? &records[index] : nullptr;
}

void BuildButton(MainForm& main, forms::Control& button, ButtonRecord& record) {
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
    RunStep([&] { button.SetVisible(false); });
  }
  if (supported) {
    RunStep([&] { button.SetEnabled(true); });
    RunStep([&] { button.BringToFront(); });
    if (ReadState1(main, &record.State1) && record.State1.RegValue == "1" &&
        !record.Pic_State1Enabled.empty() && !record.Pic_State1MouseOver.empty()) {
      ShowPicture(main, &button, record.Pic_State1Enabled);
    }
  } else {
    RunStep([&] { button.SetEnabled(false); });
  }
  if (!model_fits) RunStep([&] { button.SetVisible(false); });
}

// Labels and pictures: supported by model list, registry test or at once.
template <typename Record>
bool ElementSupported(MainForm& main, Record& record) {
  if (!Contains(record.SupportOS, main.g_strOS)) return false;
  if (!record.SupportMBModel.empty()) return ModelFits(main, record.SupportMBModel);
  if (HasConditions(record.Reg)) return RegistryTest(main, &record.Reg);
  return true;
}

void Withdraw(forms::Control& control) {
  RunStep([&] { control.SetEnabled(false); });
  RunStep([&] { control.SetVisible(false); });
}

void BuildCheckbox(MainForm& main, forms::Control& box, CheckboxRecord& record) {
  forms::Control& label = main.lblCheckbox();
  bool supported = false;
  if (Contains(record.SupportOS, main.g_strOS)) {
    supported = HasConditions(record.Reg) ? RegistryTest(main, &record.Reg) : true;
  }
  if (!supported) {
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
  if (ReadState1(main, &record.State1)) {
    RunStep([&] { box.SetValue(record.State1.RegValue == "1" ? 1 : 0); });
  }
}

void PlaceBackground(MainForm& main) {
  forms::Control& image = main.imgBK();
  if (!main.g_bBKImageEnabled) {
    RunStep([&] { image.SetVisible(false); });
    return;
  }
  RunStep([&] { image.SetVisible(true); });
  if (main.g_bBKImageStretch) RunStep([&] { image.SetStretch(true); });
  const forms::Form& form = main.form;
  if (main.g_bBKImageClipped) {
    forms::Control& column = main.picLogo0();
    double left = 2 * column.left() + column.width();
    RunStep([&] { image.Move(left, 0, form.ScaleWidth() - left, form.ScaleHeight()); });
  } else {
    RunStep([&] { image.Move(0, 0, form.ScaleWidth(), form.ScaleHeight()); });
  }
}

}  // namespace

bool ButtonListNamesOs(const std::string& list, const std::string& os) {
  if (!Contains(list, os)) return false;
  return os != "WIN2K8" || InStrI(list, "WIN2K8") != InStrI(list, "WIN2K8R2");
}

void ApplyDialogSettings(MainForm& main, const DialogRecord& dialog) {
  forms::Form& form = main.form;
  RunStep([&] { form.SetCaption(dialog.Caption); });
  RunStep([&] {
    if (auto icon = main.platform.pictures.Load(dialog.Icon)) form.SetIcon(std::move(icon));
  });
  RunStep([&] { form.SetScaleMode(dialog.ScaleMode); });
  RunStep([&] { form.SetWidth(dialog.Width); });
  RunStep([&] { form.SetHeight(dialog.Height); });
}

void BuildMenuWindow(MainForm& main) {
  for (int n = 1; n <= main.g_ButtonIndex; ++n) {
    forms::Control* button = main.form.Find("cmdButton", n);
    ButtonRecord* record = RecordAt(main.g_ButtonRecords, n);
    if (button && record) BuildButton(main, *button, *record);
  }
  for (int n = 1; n <= main.g_TextIndex; ++n) {
    forms::Control* label = main.form.Find("lblText", n);
    LabelRecord* record = RecordAt(main.g_LabelRecords, n);
    if (!label || !record) continue;
    if (ElementSupported(main, *record)) {
      RunStep([&] { label->SetEnabled(true); });
      RunStep([&] { label->BringToFront(); });
      RunStep([&] { label->SetBackStyle(forms::kBackTransparent); });
    } else {
      Withdraw(*label);
    }
  }
  for (int n = 1; n <= main.g_PictureIndex; ++n) {
    forms::Control* picture = main.form.Find("picLogo", n);
    PictureRecord* record = RecordAt(main.g_PictureRecords, n);
    if (!picture || !record) continue;
    if (ElementSupported(main, *record)) {
      RunStep([&] { picture->SetEnabled(true); });
      RunStep([&] { picture->BringToFront(); });
    } else {
      Withdraw(*picture);
    }
  }
  for (int n = 1; n <= main.g_CheckboxIndex; ++n) {
    forms::Control* box = main.form.Find("chkLabel", n);
    CheckboxRecord* record = RecordAt(main.g_CheckboxRecords, n);
    if (box && record) BuildCheckbox(main, *box, *record);
  }
  PlaceBackground(main);
}

void PlaceCompanyLine(MainForm& main) {
  forms::Form& form = main.form;
  forms::Control& line = main.lblCopy();
  RunStep([&] {
    forms::Geometry g = line.geometry_twips();
    g.left = 240;
    line.SetGeometryTwips(g);
  });
  for (int n = 1; n <= main.g_PictureIndex; ++n) {
    forms::Control* picture = form.Find("picLogo", n);
    if (!picture || !picture->enabled()) continue;
    RunStep([&] {
      line.SetTop(picture->top() + picture->height());
      if (line.top() + line.height() > form.ScaleHeight()) {
        const forms::Geometry& g = line.geometry_twips();
        double frame = form.height() - form.ScaleHeight() * form.TwipsPerUnitY();
        form.SetHeight(g.top + g.height + frame);
      }
    });
    break;
  }
}

}  // namespace cdmenu
