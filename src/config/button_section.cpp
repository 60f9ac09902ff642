/*
 * Turns one key line into a change on the current button or in its record. ButtonSectionRead
 * splits the line, binds element and record for the current index into a ButtonSection, and passes
 * it with the key tables to ApplyConditionedKey, which runs the matching handler. The index and
 * the condition counter live in the reader's state, so successive lines reach the same button.
 */
#include "config/button_section.h"

#include "config/conditioned_section.h"
#include "config/section_reader.h"
#include "config/section_rules.h"

namespace cdmenu {
namespace {

using Control = MenuElement;

// Built anew for each line. It refers to the caller's state and must not outlive the call.
struct ButtonSection {
  MenuTarget& target;
  Control* element;
  SectionRecord<ButtonRecord> record;
};

void StoreTimeBetweenClick(ButtonSection& s, const KeyValue& v) {
  RoundedLeadingNumber(v.text, &s.record.Get().TimeBetweenClick);
}

// Untagged "explorer" values open Explorer: alone on the program's drive,
// followed by a blank (or any ninth character) and a folder on that folder
// under the root.
void StoreActionFile(ButtonSection& s, const KeyValue& v) {
  // The comparison is case-sensitive, and a text shorter than eight characters simply does not
  // match. "explorer" and "explorer " (8 and 9 characters) open the drive; "explorer Docs" becomes
  // "explorer ", the root and "Docs". A tagged value is joined to the root like any file name.
  std::string& file = s.record.Get().ActionFile;
  if (!v.tagged && v.text.compare(0, 8, "explorer") == 0) {
    file = v.text.size() <= 9 ? ExplorerOnProgramDrive(s.target.run)
                              : "explorer " + s.target.run.app_root + v.text.substr(9);
  } else {
    file = s.target.run.app_root + v.text;
  }
}

// Gives a key a rule without an effect: the key counts as known and is not tried as a condition
// key afterwards.
void Ignore(ButtonSection&, const KeyValue&) {}

// ApplyConditionedKey takes the first rule with the key, so a second row for the same key would
// never run. ButtonSectionKeys reports the keys of this same table.
const KeyRule<ButtonSection> kButtonKeys[] = {
    {"Caption", OsTagTest::kNone, ElementCaption},
    {"Enabled", OsTagTest::kNone, ElementEnabled},
    {"TimeBetweenClick", OsTagTest::kNone, StoreTimeBetweenClick},
    {"Visible", OsTagTest::kNone, ElementVisible},
    {"SupportOS", OsTagTest::kNone, StoreSupportOS},
    {"SupportMBModel", OsTagTest::kNone, StoreText<&ButtonRecord::SupportMBModel>},
    {"ToolTip", OsTagTest::kNone, ElementToolTip},
    {"ActionType", OsTagTest::kAnywhere, StoreText<&ButtonRecord::ActionType>},
    {"ActionFile", OsTagTest::kAnywhere, StoreActionFile},
    {"ActionInstall", OsTagTest::kFirstChar, StorePath<&ButtonRecord::ActionInstall>},
    {"ActionInstallPrompt", OsTagTest::kFirstChar, StoreText<&ButtonRecord::ActionInstallPrompt>},
    {"ActionZipExecuName", OsTagTest::kFirstChar, StoreText<&ButtonRecord::ActionZipExecuName>},
    {"QuietArgs", OsTagTest::kFirstChar, StoreText<&ButtonRecord::QuietArgs>},
    {"ActionSha256", OsTagTest::kAnywhere, StoreText<&ButtonRecord::ActionSha256>},
    {"ActionSigner", OsTagTest::kAnywhere, StoreText<&ButtonRecord::ActionSigner>},
    {"Pic_Enabled", OsTagTest::kNone, StorePath<&ButtonRecord::Pic_Enabled>},
    {"Pic_Disabled", OsTagTest::kNone, StorePath<&ButtonRecord::Pic_Disabled>},
    {"Pic_Installed", OsTagTest::kNone, Ignore},
    {"Pic_MouseOver", OsTagTest::kNone, StorePath<&ButtonRecord::Pic_MouseOver>},
    {"Pic_State1Enabled", OsTagTest::kNone, StorePath<&ButtonRecord::Pic_State1Enabled>},
    {"Pic_State1MouseOver", OsTagTest::kNone, StorePath<&ButtonRecord::Pic_State1MouseOver>},
    {"Left", OsTagTest::kNone, ElementPlace<&Control::SetLeft>},
    {"Top", OsTagTest::kNone, ElementPlace<&Control::SetTop>},
    {"Width", OsTagTest::kNone, ElementPlace<&Control::SetWidth>},
    {"Height", OsTagTest::kNone, ElementPlace<&Control::SetHeight>},
    {"DetectInf", OsTagTest::kAnywhere, StoreDetectInf},
    {"DetectMsi", OsTagTest::kAnywhere, StoreDetectMsi},
    {"DetectUninstall", OsTagTest::kAnywhere, StoreDetectUninstall},
    {"DetectVersion", OsTagTest::kAnywhere, StoreDetectVersion},
};

// The record's single conditions, filled by their prefixed condition keys.
const SingleCondition<ButtonRecord> kSingleConditions[] = {{"State1_", &ButtonRecord::State1}};

}  // namespace

void ButtonSectionRead(MenuReaderState& state, const std::string& line) {
  MenuRecords& records = state.target.records;
  std::string key, value;
  // The index is tested before the element and record are bound, so neither is asked for with
  // number 0.
  if (records.g_ButtonIndex < 1 || !SplitKeyValue(line, &key, &value)) return;
  ButtonSection section{state.target,
                        state.target.window.Element(MenuControl::kButton, records.g_ButtonIndex),
                        {records.g_ButtonRecords, records.g_ButtonIndex}};
  // The counter goes in by address from the reader's state, so the numbering of conditions carries
  // on from line to line.
  ApplyConditionedKey(kButtonKeys, kSingleConditions, section, &state.g_ButtonRegSeq, key, value,
                      state.target.run.os);
}

// Built from the tables that ButtonSectionRead applies, so a row added there is both handled and
// reported.
SectionKeys ButtonSectionKeys() { return ConditionedSectionKeys(kButtonKeys, kSingleConditions); }

}  // namespace cdmenu
