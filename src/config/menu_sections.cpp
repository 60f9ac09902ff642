#include "config/menu_sections.h"

#include <cstdint>

#include "common/text.h"
#include "config/bkimage_section.h"
#include "config/button_section.h"
#include "config/checkbox_section.h"
#include "config/dialog_section.h"
#include "config/label_section.h"
#include "config/picture_section.h"

namespace cdmenu {
namespace {

// Kind words in the order they are tried: a head holding two takes the first.
struct SectionKind {
  const char* word;
  MenuSection section;
};
constexpr SectionKind kKinds[] = {
    {"Dialog", MenuSection::kDialog},     {"Button", MenuSection::kButton},
    {"Label", MenuSection::kLabel},       {"Picture", MenuSection::kPicture},
    {"Checkbox", MenuSection::kCheckbox}, {"BKImage", MenuSection::kBKImage},
};

// Raises a section counter; false at its limit (no new record then).
bool Count(int16_t* counter) {
  if (*counter == INT16_MAX) return false;
  ++*counter;
  return true;
}

// A new element of a control array: a hidden copy of its template.
void NewElement(MainForm& main, platform::ControlKind kind, const char* name, int16_t index) {
  platform::Control* model = main.form.Find(name, 0);
  platform::Control& element = main.form.AddControl(kind, name, index);
  if (model) element.CopyLookFrom(*model);
  element.SetVisible(false);
}

}  // namespace

MenuSection MenuSectionOf(const std::string& head) {
  for (const SectionKind& kind : kKinds) {
    if (InStrI(head, kind.word) > 0) return kind.section;
  }
  return MenuSection::kNone;
}

void StartMenuSection(MainForm& main, MenuSection section) {
  using platform::ControlKind;
  switch (section) {
    case MenuSection::kDialog:
      if (Count(&main.g_DialogIndex)) main.g_DialogRegSeq = 0;
      break;
    case MenuSection::kButton:
      if (!Count(&main.g_ButtonIndex)) break;
      NewElement(main, ControlKind::kCommandButton, "cmdButton", main.g_ButtonIndex);
      main.g_ButtonRegSeq = 0;
      break;
    case MenuSection::kLabel:
      if (!Count(&main.g_TextIndex)) break;
      NewElement(main, ControlKind::kLabel, "lblText", main.g_TextIndex);
      main.g_TextRegSeq = 0;
      break;
    case MenuSection::kPicture:
      if (!Count(&main.g_PictureIndex)) break;
      NewElement(main, ControlKind::kPictureBox, "picLogo", main.g_PictureIndex);
      main.g_PictureRegSeq = 0;
      break;
    case MenuSection::kCheckbox:
      if (!Count(&main.g_CheckboxIndex)) break;
      NewElement(main, ControlKind::kCheckBox, "chkLabel", main.g_CheckboxIndex);
      main.g_CheckboxRegSeq = 0;
      break;
    case MenuSection::kBKImage:
    case MenuSection::kNone:
      break;
  }
}

void ReadMenuKeyLine(MainForm& main, MenuSection section, const std::string& line) {
  switch (section) {
    case MenuSection::kDialog:
      DialogSectionRead(main, line);
      break;
    case MenuSection::kButton:
      ButtonSectionRead(main, line);
      break;
    case MenuSection::kLabel:
      LabelSectionRead(main, line);
      break;
    case MenuSection::kPicture:
      PictureSectionRead(main, line);
      break;
    case MenuSection::kCheckbox:
      CheckboxSectionRead(main, line);
      break;
    case MenuSection::kBKImage:
      BKImageSectionRead(main, line);
      break;
    case MenuSection::kNone:
      break;  // lines before the first head belong to no record
  }
}

std::vector<std::string> MenuSectionWords() {
  std::vector<std::string> words;
  for (const SectionKind& kind : kKinds) words.push_back(kind.word);
  return words;
}

SectionKeys MenuSectionKeys(MenuSection section) {
  switch (section) {
    case MenuSection::kDialog:
      return DialogSectionKeys();
    case MenuSection::kButton:
      return ButtonSectionKeys();
    case MenuSection::kLabel:
      return LabelSectionKeys();
    case MenuSection::kPicture:
      return PictureSectionKeys();
    case MenuSection::kCheckbox:
      return CheckboxSectionKeys();
    case MenuSection::kBKImage:
      return BKImageSectionKeys();
    case MenuSection::kNone:
      break;
  }
  return {};
}

}  // namespace cdmenu
