#include "config/picture_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

using platform::Control;

struct PictureSection {
  MainForm& main;
  Control* element;
  SectionRecord<PictureRecord> record;
};

void LoadPicFile(PictureSection& s, const KeyValue& v) {
  LoadElementPicture(s.main, s.element, v.text);
}

// Only the untagged value "explorer" itself opens Explorer, on the program's
// drive; anything longer is a file under the root.
void StoreActionFile(PictureSection& s, const KeyValue& v) {
  s.record.Get().ActionFile = !v.tagged && v.text == "explorer" ? ExplorerOnProgramDrive(s.main)
                                                                : s.main.g_strAppRoot + v.text;
}

const KeyRule<PictureSection> kPictureKeys[] = {
    {"Enabled", OsTagTest::kNone, ElementEnabled},
    {"Visible", OsTagTest::kNone, ElementVisible},
    {"SupportOS", OsTagTest::kNone, StoreSupportOS},
    {"SupportMBModel", OsTagTest::kNone, StoreText<&PictureRecord::SupportMBModel>},
    {"Appearance", OsTagTest::kNone, ElementAppearance},
    {"AutoSize", OsTagTest::kNone, ElementAutoSize},
    {"ToolTip", OsTagTest::kNone, ElementToolTip},
    {"PicFile", OsTagTest::kNone, LoadPicFile},
    {"ActionType", OsTagTest::kAnywhere, StoreText<&PictureRecord::ActionType>},
    {"ActionFile", OsTagTest::kAnywhere, StoreActionFile},
    {"ActionInstall", OsTagTest::kFirstChar, StorePath<&PictureRecord::ActionInstall>},
    {"ActionInstallPrompt", OsTagTest::kFirstChar, StoreText<&PictureRecord::ActionInstallPrompt>},
    {"Left", OsTagTest::kNone, ElementPlace<&Control::SetLeft>},
    {"Top", OsTagTest::kNone, ElementPlace<&Control::SetTop>},
    {"Width", OsTagTest::kNone, ElementPlace<&Control::SetWidth>},
    {"Height", OsTagTest::kNone, ElementPlace<&Control::SetHeight>},
};

}  // namespace

void PictureSectionRead(MainForm& main, const std::string& line) {
  std::string key, value;
  if (main.g_PictureIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  PictureSection section{main,
                         main.form.Find("picLogo", main.g_PictureIndex),
                         {main.g_PictureRecords, main.g_PictureIndex}};
  if (ApplyKeyRule(kPictureKeys, section, key, value, main.g_strOS)) return;
  StoreListConditionKey(section.record, &main.g_PictureRegSeq, key, value, main.g_strOS);
}

SectionKeys PictureSectionKeys() {
  SectionKeys known;
  known.keys = KeysOf(kPictureKeys);
  known.condition_list = true;
  return known;
}

}  // namespace cdmenu
