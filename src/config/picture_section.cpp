/*
 * Applies the key lines of a picture section, one at a time, to the current picture's window
 * element and record. Each line is split into key and value and offered to the rule table; what
 * the table does not take is tried as a registry condition. The picture number comes from the
 * counter that the section head raised, so the head must have been handled first.
 */
#include "config/picture_section.h"

#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

using Control = MenuElement;

// What a rule handler may touch, built anew for each key line. Handlers that set look or place use
// the element, those that store click behaviour use the record.
struct PictureSection {
  MenuTarget& target;
  Control* element;
  SectionRecord<PictureRecord> record;
};

void LoadPicFile(PictureSection& s, const KeyValue& v) {
  LoadElementPicture(s.target, s.element, v.text);
}

// Only the untagged value "explorer" itself opens Explorer, on the program's
// drive; anything longer is a file under the root.
void StoreActionFile(PictureSection& s, const KeyValue& v) {
  // The root and the value are joined as they stand, relying on the root's closing backslash:
  // "D:\" and "Setup\a.exe" give "D:\Setup\a.exe". A tagged "explorer" also takes this path.
  s.record.Get().ActionFile = !v.tagged && v.text == "explorer"
                                  ? ExplorerOnProgramDrive(s.target.run)
                                  : s.target.run.app_root + v.text;
}

// Each row joins a key, the way its value is tested for an OS tag, and its handler. Passing a
// member pointer as template argument lets one handler serve several fields or setters, so a plain
// text key needs only a row here.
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
    {"QuietArgs", OsTagTest::kFirstChar, StoreText<&PictureRecord::QuietArgs>},
    {"ActionSha256", OsTagTest::kAnywhere, StoreText<&PictureRecord::ActionSha256>},
    {"ActionSigner", OsTagTest::kAnywhere, StoreText<&PictureRecord::ActionSigner>},
    {"Left", OsTagTest::kNone, ElementPlace<&Control::SetLeft>},
    {"Top", OsTagTest::kNone, ElementPlace<&Control::SetTop>},
    {"Width", OsTagTest::kNone, ElementPlace<&Control::SetWidth>},
    {"Height", OsTagTest::kNone, ElementPlace<&Control::SetHeight>},
    {"DetectInf", OsTagTest::kAnywhere, StoreDetectInf},
    {"DetectMsi", OsTagTest::kAnywhere, StoreDetectMsi},
    {"DetectUninstall", OsTagTest::kAnywhere, StoreDetectUninstall},
    {"DetectVersion", OsTagTest::kAnywhere, StoreDetectVersion},
};

}  // namespace

void PictureSectionRead(MenuReaderState& state, const std::string& line) {
  MenuRecords& records = state.target.records;
  std::string key, value;
  // The index is tested before the element is fetched: number 0 is the template, which later
  // pictures are copied from, and must not take a section's values.
  if (records.g_PictureIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  PictureSection section{state.target,
                         state.target.window.Element(MenuControl::kPicture, records.g_PictureIndex),
                         {records.g_PictureRecords, records.g_PictureIndex}};
  const std::string& os = state.target.run.os;
  // A key the table takes ends here, so it never reaches the condition list.
  if (ApplyKeyRule(kPictureKeys, section, key, value, os)) return;
  // The counter is passed by address because it has to last from one key line to the next, while
  // the section object does not.
  StoreListConditionKey(section.record, &state.g_PictureRegSeq, key, value, os);
}

SectionKeys PictureSectionKeys() {
  SectionKeys known;
  known.keys = KeysOf(kPictureKeys);
  // Condition keys have no row in the table, so this flag reports them separately.
  known.condition_list = true;
  return known;
}

}  // namespace cdmenu
