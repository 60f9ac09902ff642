// A main window whose menu elements stand as the menu reader leaves them
// (element N of a kind is a hidden copy of its template), with records
// filled directly, for the window's construction and event handlers.
#pragma once

#include <string>
#include <vector>

#include "app/config_files.h"
#include "app_fixture.h"
#include "config/menu_sections.h"

namespace cdmenu::testing {

struct MenuCopy : AppCopy {
  MenuCopy() {
    facts().app_root = "D:\\";
    facts().os = "WIN7";
    facts().model = "K4TM6";
    for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
      main.form.Find(name, 0)->SetEnabled(false);
      main.form.Find(name, 0)->SetVisible(false);
    }
  }
  // Element n of a kind, made as the menu reader makes it, with its record.
  template <typename Record>
  forms::Control& Add(MenuSection section, std::vector<Record>& records, const int16_t& count,
                      const char* name, const Record& record) {
    MenuReaderState reader(MenuTarget{facts(), menu, main.menu_window, fake.pictures});
    StartMenuSection(reader, section);
    records.resize(count + 1);
    records[count] = record;
    return *main.form.Find(name, count);
  }
  // Button n with its record; its section enabled and showed it.
  forms::Control& AddButton(const ButtonRecord& record) {
    forms::Control& button =
        Add(MenuSection::kButton, menu.g_ButtonRecords, menu.g_ButtonIndex, "cmdButton", record);
    button.SetEnabled(true);
    button.SetVisible(true);
    return button;
  }
  forms::Control& AddCheckbox(const CheckboxRecord& record) {
    return Add(MenuSection::kCheckbox, menu.g_CheckboxRecords, menu.g_CheckboxIndex, "chkLabel",
               record);
  }
  forms::Control& AddPicture(const PictureRecord& record) {
    forms::Control& picture =
        Add(MenuSection::kPicture, menu.g_PictureRecords, menu.g_PictureIndex, "picLogo", record);
    picture.SetVisible(true);
    return picture;
  }
  forms::Control& AddLabel(const LabelRecord& record) {
    forms::Control& label =
        Add(MenuSection::kLabel, menu.g_LabelRecords, menu.g_TextIndex, "lblText", record);
    label.SetVisible(true);
    return label;
  }
  // A picture file the fake loader reads; returns its path.
  std::string Image(const std::string& name) {
    fake.files.AddFile("D:\\res\\" + name, "IMAGE 40x40");
    return "D:\\res\\" + name;
  }
  forms::Control& Button(int n) { return *main.form.Find("cmdButton", n); }
};

}  // namespace cdmenu::testing
