/*
 * Loads the agreement text, builds the form around it and lets the click handler record the
 * answer. The caller sets sFile before Get_Agreement and gets the answer twice, in Agree and
 * through the pointer. The two failure paths end before a form is created.
 */
#include "app/agreement_window.h"

#include "common/file_text.h"
#include "common/run_error.h"
#include "config/config_line.h"

namespace cdmenu {
namespace {

using forms::ControlKind;

forms::Control& Add(forms::Form& form, ControlKind kind, const std::string& name,
                    forms::Geometry twips) {
  forms::Control& control = form.AddControl(kind, name);
  control.SetGeometryTwips(twips);
  return control;
}

}  // namespace

// Builds the form without showing it. The names "Command1" and "Command2" tie the buttons to the
// click handler in Get_Agreement, so they must change together.
std::unique_ptr<forms::Form> AgreementWindow::CreateForm(const std::string& text) {
  auto form = std::make_unique<forms::Form>("frmLicence", platform_.windows.TwipsPerPixel());
  form->SetCaption("Quentarbix End User License Agreement");
  platform_.windows.Attach(*form, owner_);
  form->SetClientSizeTwips(7920, 5055);  // the controls' area; the frame comes on top
  forms::Control& box = Add(*form, ControlKind::kTextBox, "Text1", {120, 120, 7695, 4215});
  box.SetLocked(true);
  box.SetCaption(text);
  Add(*form, ControlKind::kCommandButton, "Command1", {2640, 4560, 1095, 375}).SetCaption("Accept");
  Add(*form, ControlKind::kCommandButton, "Command2", {4200, 4560, 1095, 375})
      .SetCaption("Decline");
  return form;
}

void AgreementWindow::Get_Agreement(bool* licenceAgree) {
  if (!platform_.files.FileExists(sFile)) {
    // Only the member is reset here; *licenceAgree keeps the value the caller gave it.
    Agree = false;
    platform_.message_boxes.Show("Failed to open file: " + sFile,
                                 platform::kMbOkOnly | platform::kMbCritical, "ERROR");
    return;
  }
  std::string content;
  if (ReadFileText(platform_.files, sFile, &content) != platform::OpenResult::kOk) {
    platform_.message_boxes.Show("Can not read " + sFile + " from the CD.",
                                 platform::kMbOkOnly | platform::kMbCritical, "ERROR");
    throw RunError(kErrPathFileAccess, "Path/File access error: " + sFile);
  }
  // The text is rebuilt with "\r\n" after each line read, the last one included, because a Windows
  // edit box breaks lines at that pair.
  TextLines lines(std::move(content));
  std::string text, line;
  while (ReadRawLine(lines, &line)) text += line + "\r\n";

  std::unique_ptr<forms::Form> form = CreateForm(text);
  // Capturing locals by reference works because the form is a local too and ShowModal waits until
  // it is closed.
  form->on_click = [&](forms::Control& clicked) {
    if (clicked.name() == "Command1") {
      *licenceAgree = true;
      Agree = true;
      form->Close();
    } else if (clicked.name() == "Command2") {
      *licenceAgree = false;
      Agree = false;
      form->Close();
    }
  };
  form->ShowModal();
}

}  // namespace cdmenu
