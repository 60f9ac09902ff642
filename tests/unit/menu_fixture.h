// A menu file fed to the section readers line by line, on a copy of the
// program whose window is set up as the menu file reader leaves it: the four
// templates disabled and hidden, a new element per section head copied from
// its template and hidden, the section's counters moved.
#pragma once

#include <initializer_list>
#include <string>

#include "app_fixture.h"
#include "config/menu_sections.h"

namespace cdmenu::testing {

using Section = MenuSection;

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
    StartMenuSection(main, kind);
  }

  // Hands key lines to the reader of the current section.
  void Lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Line(line);
  }
  void Line(const std::string& line) { ReadMenuKeyLine(main, current, line); }

  // A file under the root: a picture of width x height pixels.
  void AddImage(const std::string& name, int width, int height) {
    app.fake.files.AddFile(main.g_strAppRoot + name,
                           "IMAGE " + std::to_string(width) + "x" + std::to_string(height));
  }

  platform::Control& Element(const char* name, int index) { return *main.form.Find(name, index); }

  AppCopy app;
  MainForm& main;
  Section current = Section::kNone;
};

}  // namespace cdmenu::testing
