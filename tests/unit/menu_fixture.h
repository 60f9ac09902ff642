// A menu file fed to the section readers line by line, on a copy of the
// program whose window is set up as the menu file reader leaves it: the four
// templates disabled and hidden, a new element per section head copied from
// its template and hidden, the section's counters moved.
#pragma once

#include <initializer_list>
#include <string>

#include "app_fixture.h"
#include "config/bkimage_section.h"
#include "config/button_section.h"
#include "config/checkbox_section.h"
#include "config/dialog_section.h"
#include "config/label_section.h"
#include "config/picture_section.h"

namespace cdmenu::testing {

enum class Section { kNone, kDialog, kButton, kLabel, kPicture, kCheckbox, kBKImage };

struct MenuFile {
  // The program runs from `folder` (its root is folder + "\") on `os`.
  explicit MenuFile(const std::string& os = "WIN7", const std::string& folder = "D:\\CD")
      : main(app.main) {
    app.fake.system.program_folder = folder;
    main.g_strAppRoot = folder + "\\";
    main.g_strOS = os;
    main.g_strOEM = kOem;
    for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
      main.form.Find(name, 0)->SetEnabled(false);
      main.form.Find(name, 0)->SetVisible(false);
    }
  }

  // What a section head of `kind` does.
  void Head(Section kind) {
    current = kind;
    switch (kind) {
      case Section::kDialog:
        ++main.g_DialogIndex;
        main.g_DialogRegSeq = 0;
        break;
      case Section::kButton:
        NewElement(platform::ControlKind::kCommandButton, "cmdButton", ++main.g_ButtonIndex);
        main.g_ButtonRegSeq = 0;
        break;
      case Section::kLabel:
        NewElement(platform::ControlKind::kLabel, "lblText", ++main.g_TextIndex);
        main.g_TextRegSeq = 0;
        break;
      case Section::kPicture:
        NewElement(platform::ControlKind::kPictureBox, "picLogo", ++main.g_PictureIndex);
        main.g_PictureRegSeq = 0;
        break;
      case Section::kCheckbox:
        NewElement(platform::ControlKind::kCheckBox, "chkLabel", ++main.g_CheckboxIndex);
        main.g_CheckboxRegSeq = 0;
        break;
      case Section::kBKImage:
      case Section::kNone:
        break;
    }
  }

  // Hands key lines to the reader of the current section.
  void Lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Line(line);
  }
  void Line(const std::string& line) {
    switch (current) {
      case Section::kDialog:
        DialogSectionRead(main, line);
        break;
      case Section::kButton:
        ButtonSectionRead(main, line);
        break;
      case Section::kLabel:
        LabelSectionRead(main, line);
        break;
      case Section::kPicture:
        PictureSectionRead(main, line);
        break;
      case Section::kCheckbox:
        CheckboxSectionRead(main, line);
        break;
      case Section::kBKImage:
        BKImageSectionRead(main, line);
        break;
      case Section::kNone:
        break;
    }
  }

  // A file under the root: a picture of width x height pixels.
  void AddImage(const std::string& name, int width, int height) {
    app.fake.files.AddFile(main.g_strAppRoot + name,
                           "IMAGE " + std::to_string(width) + "x" + std::to_string(height));
  }

  platform::Control& Element(const char* name, int index) { return *main.form.Find(name, index); }

  AppCopy app;
  MainForm& main;
  Section current = Section::kNone;

 private:
  void NewElement(platform::ControlKind kind, const char* name, int index) {
    platform::Control& element = main.form.AddControl(kind, name, index);
    element.CopyLookFrom(*main.form.Find(name, 0));
    element.SetVisible(false);
  }
};

}  // namespace cdmenu::testing
