// A main window whose menu elements stand as the menu reader leaves them
// (element N of a kind is a hidden copy of its template), with records
// filled directly, for the window's construction and event handlers.
#pragma once

#include <string>

#include "app_fixture.h"

namespace cdmenu::testing {

struct MenuCopy : AppCopy {
  MenuCopy() {
    main.g_strAppRoot = "D:\\";
    main.g_strOS = "WIN7";
    main.g_strModel = "K4TM6";
    for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
      main.form.Find(name, 0)->SetEnabled(false);
      main.form.Find(name, 0)->SetVisible(false);
    }
  }
  platform::Control& NewElement(platform::ControlKind kind, const char* name, int index) {
    platform::Control& element = main.form.AddControl(kind, name, index);
    element.CopyLookFrom(*main.form.Find(name, 0));
    element.SetVisible(false);
    return element;
  }
  // Button n with its record; its section enabled and showed it.
  platform::Control& AddButton(const ButtonRecord& record) {
    main.g_ButtonRecords.resize(++main.g_ButtonIndex + 1);
    main.g_ButtonRecords[main.g_ButtonIndex] = record;
    platform::Control& button =
        NewElement(platform::ControlKind::kCommandButton, "cmdButton", main.g_ButtonIndex);
    button.SetEnabled(true);
    button.SetVisible(true);
    return button;
  }
  platform::Control& AddCheckbox(const CheckboxRecord& record) {
    main.g_CheckboxRecords.resize(++main.g_CheckboxIndex + 1);
    main.g_CheckboxRecords[main.g_CheckboxIndex] = record;
    return NewElement(platform::ControlKind::kCheckBox, "chkLabel", main.g_CheckboxIndex);
  }
  platform::Control& AddPicture(const PictureRecord& record) {
    main.g_PictureRecords.resize(++main.g_PictureIndex + 1);
    main.g_PictureRecords[main.g_PictureIndex] = record;
    platform::Control& picture =
        NewElement(platform::ControlKind::kPictureBox, "picLogo", main.g_PictureIndex);
    picture.SetVisible(true);
    return picture;
  }
  platform::Control& AddLabel(const LabelRecord& record) {
    main.g_LabelRecords.resize(++main.g_TextIndex + 1);
    main.g_LabelRecords[main.g_TextIndex] = record;
    platform::Control& label =
        NewElement(platform::ControlKind::kLabel, "lblText", main.g_TextIndex);
    label.SetVisible(true);
    return label;
  }
  // A picture file the fake loader reads; returns its path.
  std::string Image(const std::string& name) {
    fake.files.AddFile("D:\\res\\" + name, "IMAGE 40x40");
    return "D:\\res\\" + name;
  }
  platform::Control& Button(int n) { return *main.form.Find("cmdButton", n); }
};

}  // namespace cdmenu::testing
