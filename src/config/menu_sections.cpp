/*
 * Turns the section heads of a menu file into numbered sections and routes the key lines that
 * follow to the reader of their kind. A head is first classified by the word it holds; starting
 * its section then raises that kind's counter, which tells later key lines which record or window
 * element is current. A head must therefore be started before its key lines are handed on.
 * Counters and names live in the caller's records and the condition positions in its reader state,
 * so nothing is kept here between calls.
 */
#include "config/menu_sections.h"

#include "common/count_up.h"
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

// Keeps `name` as element `index`'s section name.
void KeepSectionName(std::vector<std::string>* names, int16_t index, const std::string& name) {
  if (index <= 0) return;
  // Growing to index + 1 keeps element 0 unused and the numbering from 1: the third button head
  // makes the vector four elements long and writes its name at [3].
  if (names->size() <= static_cast<size_t>(index)) names->resize(static_cast<size_t>(index) + 1);
  (*names)[static_cast<size_t>(index)] = name;
}

}  // namespace

std::string SectionHeadName(const std::string& head) {
  // The first character is dropped without a test, so the caller must pass a line it already knows
  // to be a head. "[Button_3]" becomes "Button_3]" here and "Button_3" on the next line; a lone
  // "[" gives an empty name.
  std::string name = head.size() > 1 ? head.substr(1) : std::string();
  if (!name.empty() && name.back() == ']') name.pop_back();
  return name;
}

MenuSection MenuSectionOf(const std::string& head) {
  for (const SectionKind& kind : kKinds) {
    // InStrI gives a position counted from 1, so 0 means absent. The word may stand anywhere:
    // "[Checkbox_Label]" is a label section, because "Label" is tried before "Checkbox".
    if (InStrI(head, kind.word) > 0) return kind.section;
  }
  return MenuSection::kNone;
}

void StartMenuSection(MenuReaderState& state, MenuSection section, const std::string& name) {
  MenuRecords& records = state.target.records;
  MenuWindow& window = state.target.window;
  switch (section) {
    case MenuSection::kDialog:
      // Counting comes first in each counted kind: the name and the new element take the raised
      // number, and an overflow raised here leaves both untouched.
      CountUp(&records.g_DialogIndex, "Dialog sections");
      KeepSectionName(&records.dialog_sections, records.g_DialogIndex, name);
      state.g_DialogRegSeq = 0;
      break;
    case MenuSection::kButton:
      CountUp(&records.g_ButtonIndex, "Button sections");
      KeepSectionName(&records.button_sections, records.g_ButtonIndex, name);
      window.AddElement(MenuControl::kButton, records.g_ButtonIndex);
      state.g_ButtonRegSeq = 0;
      break;
    case MenuSection::kLabel:
      CountUp(&records.g_TextIndex, "Label sections");
      window.AddElement(MenuControl::kLabel, records.g_TextIndex);
      state.g_TextRegSeq = 0;
      break;
    case MenuSection::kPicture:
      CountUp(&records.g_PictureIndex, "Picture sections");
      KeepSectionName(&records.picture_sections, records.g_PictureIndex, name);
      window.AddElement(MenuControl::kPicture, records.g_PictureIndex);
      state.g_PictureRegSeq = 0;
      break;
    case MenuSection::kCheckbox:
      CountUp(&records.g_CheckboxIndex, "Checkbox sections");
      window.AddElement(MenuControl::kCheckbox, records.g_CheckboxIndex);
      state.g_CheckboxRegSeq = 0;
      break;
    // The background image is a single control without a counter, so its head has nothing to
    // number or add; its key lines still reach their own reader.
    case MenuSection::kBKImage:
    case MenuSection::kNone:
      break;
  }
}

void ReadMenuKeyLine(MenuReaderState& state, MenuSection section, const std::string& line) {
  switch (section) {
    case MenuSection::kDialog:
      DialogSectionRead(state, line);
      break;
    case MenuSection::kButton:
      ButtonSectionRead(state, line);
      break;
    case MenuSection::kLabel:
      LabelSectionRead(state, line);
      break;
    case MenuSection::kPicture:
      PictureSectionRead(state, line);
      break;
    case MenuSection::kCheckbox:
      CheckboxSectionRead(state, line);
      break;
    case MenuSection::kBKImage:
      BKImageSectionRead(state, line);
      break;
    case MenuSection::kNone:
      break;  // lines before the first head belong to no record
  }
}

std::vector<std::string> MenuSectionWords() {
  std::vector<std::string> words;
  // Taken from the table that recognises heads, so the two cannot differ.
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
