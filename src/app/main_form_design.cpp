/*
 * Builds the fixed controls of fomMain before a menu file is applied. Add creates, places and
 * fonts a control; CreateMainFormDesign calls it with the names and indexes by which MainForm's
 * accessors look the controls up, so both sides must change together.
 */
#include "app/main_form.h"

namespace cdmenu {
namespace {

using forms::ControlKind;

forms::Font SansSerif(double size) {
  forms::Font font;
  font.name = "MS Sans Serif";
  font.size = size;
  return font;
}

// The window's own font, which controls without a font of their own take.
forms::Font FormFont() {
  forms::Font font;
  font.name = "Tahoma";
  font.size = 8.25;
  font.bold = true;
  return font;
}

// A caller that names no font gets the window's Tahoma. Index 0 begins a control array, -1 stands
// for a single control.
forms::Control& Add(forms::Form& form, ControlKind kind, const std::string& name, int index,
                    forms::Geometry twips, const forms::Font& font = FormFont()) {
  forms::Control& control = form.AddControl(kind, name, index);
  control.SetGeometryTwips(twips);
  if (kind != ControlKind::kImage) control.SetFont(font);
  return control;
}

}  // namespace

void CreateMainFormDesign(forms::Form& form) {
  // At 15 twips per pixel (96 dpi) the design is 568 by 409 pixels.
  form.SetWidth(8520);
  form.SetHeight(6135);

  Add(form, ControlKind::kCommandButton, "cmdButton", 0, {2880, 240, 615, 615}, SansSerif(8.25));

  Add(form, ControlKind::kLabel, "lblText", 0, {4800, 480, 1695, 240}, SansSerif(9.75))
      .SetCaption("Video driver (ATI)");

  Add(form, ControlKind::kPictureBox, "picLogo", 0, {120, 240, 2520, 5370}, SansSerif(8.25))
      .SetAutoSize(true);

  Add(form, ControlKind::kCheckBox, "chkLabel", 0, {5880, 4800, 3735, 375}, SansSerif(8.25))
      .SetCaption("Check1");

  Add(form, ControlKind::kLabel, "lblCheckbox", -1, {5880, 5400, 2535, 255})
      .SetCaption("This label is for checkbox");

  Add(form, ControlKind::kImage, "imgBK", -1, {6240, 2640, 1335, 975});

  forms::Control& copy = Add(form, ControlKind::kLabel, "lblCopy", -1, {240, 5640, 3135, 255});
  copy.SetCaption("Copyright (C) QUENTARBIX Corp.");
  copy.SetEnabled(false);

  Add(form, ControlKind::kCommandButton, "cmdINICheck", -1, {2640, 0, 1215, 255})
      .SetCaption("INI Checking");

  // Bypasses Add because a timer needs neither place nor font; it does not fire until it is
  // enabled.
  form.AddControl(ControlKind::kTimer, "timCheckClick").SetEnabled(false);
}

}  // namespace cdmenu
