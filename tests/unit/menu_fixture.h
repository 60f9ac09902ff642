// A menu file fed to the section readers line by line, with the readers'
// narrow target and no application: records, a bare fomMain form as the
// menu file reader finds it (the four templates disabled and hidden) behind
// the application's element interface, and pictures loaded from fake files.
#pragma once

#include <initializer_list>
#include <string>

#include "app/form_menu_window.h"
#include "app/main_form.h"
#include "common/maker.h"
#include "common/run_step.h"
#include "config/menu_sections.h"
#include "fakes/fake_files.h"
#include "fakes/fake_pictures.h"

namespace cdmenu::testing {

using Section = MenuSection;

struct MenuFile {
  // The program runs from `folder` (its root is folder + "\") on `os`.
  explicit MenuFile(const std::string& os = "WIN7", const std::string& folder = "D:\\CD")
      : reader(MenuTarget{ReadingContext(os, folder + "\\", kOem, ""), records, window, pictures}) {
    CreateMainFormDesign(form);
    for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
      form.Find(name, 0)->SetEnabled(false);
      form.Find(name, 0)->SetVisible(false);
    }
  }

  // What a section head of `kind` does.
  void Head(Section kind) {
    current = kind;
    StartMenuSection(reader, kind);
  }

  // Hands key lines to the reader of the current section. A line whose
  // reading raises a RunError is skipped, as the menu file's reader does; the
  // error's number is kept in `last_error` (0 after a line read through).
  void Lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Line(line);
  }
  void Line(const std::string& line) {
    last_error = 0;
    RunStep([&] { ReadMenuKeyLine(reader, current, line); },
            [&](const RunError& error) { last_error = error.number(); });
  }

  // A file under the root: a picture of width x height pixels.
  void AddImage(const std::string& name, int width, int height) {
    files.AddFile(reader.target.run.app_root + name,
                  "IMAGE " + std::to_string(width) + "x" + std::to_string(height));
  }

  forms::Control& Element(const char* name, int index = -1) { return *form.Find(name, index); }

  FakeFileSystem files;
  FakePictureLoader pictures{files};
  MenuRecords records;
  forms::Form form{"fomMain", 15.0};
  FormMenuWindow window{form};
  MenuReaderState reader;
  Section current = Section::kNone;
  int last_error = 0;
};

}  // namespace cdmenu::testing
