/*
 * Splits a configuration file into sections and key lines, and supplies the keys that each section
 * kind takes. ScanConfigFile sorts every usable line into header, head, key line or line without
 * "=", and a key line goes to the section opened last. It records oddities without judging them.
 */
#include "lint_config_file.h"

#include "common/text.h"
#include "common/text_lines.h"
#include "common/utf16_text.h"
#include "config/config_line.h"
#include "config/master_file.h"
#include "config/menu_sections.h"
#include "config/reg_condition.h"

namespace cdcheck {
namespace {

constexpr char kChipsetWord[] = "Chipset";

// The enum value is turned into its word by its distance from kDialog, so MenuSectionWords must
// keep the enum's order and begin with kDialog's word.
std::string KindOfHead(const std::string& head, bool master) {
  if (master) return cdmenu::InStrI(head, kChipsetWord) > 0 ? kChipsetWord : "";
  cdmenu::MenuSection section = cdmenu::MenuSectionOf(head);
  if (section == cdmenu::MenuSection::kNone) return "";
  std::vector<std::string> words = cdmenu::MenuSectionWords();
  return words[static_cast<size_t>(section) - static_cast<size_t>(cdmenu::MenuSection::kDialog)];
}

}  // namespace

std::vector<std::string> MenuKinds() { return cdmenu::MenuSectionWords(); }

cdmenu::SectionKeys KeysOfKind(const std::string& kind) {
  if (kind == kChipsetWord) return cdmenu::ChipsetSectionKeys();
  if (kind.empty()) return {};
  return cdmenu::MenuSectionKeys(cdmenu::MenuSectionOf(kind));
}

// Adds the conditions in plain form when the kind takes a list of them, and once more behind each
// prefix: 2 prefixes and 3 conditions add 6 keys.
std::vector<cdmenu::KnownKey> AllKeysOfKind(const std::string& kind) {
  cdmenu::SectionKeys known = KeysOfKind(kind);
  std::vector<cdmenu::KnownKey> keys = known.keys;
  for (const char* condition : cdmenu::kConditionKeys) {
    if (known.condition_list) keys.push_back({condition, cdmenu::OsTagTest::kAnywhere});
    for (const std::string& prefix : known.single_conditions) {
      keys.push_back({prefix + condition, cdmenu::OsTagTest::kAnywhere});
    }
  }
  return keys;
}

ConfigFile ScanConfigFile(const std::string& name, const std::string& text, bool master) {
  ConfigFile file;
  file.name = name;
  file.master = master;
  file.utf16 = cdmenu::IsUtf16Text(text);
  if (file.utf16) return file;  // its lines are no lines of ANSI text
  // The search for an LF keeps a file of one unbroken line from counting as LF-only.
  file.line_feeds_only =
      text.find('\r') == std::string::npos && text.find('\n') != std::string::npos;
  cdmenu::TextLines lines(text);
  std::string raw;
  int number = 0;
  // Runs parallel to `kinds`, so its 8 slots must cover all menu words plus the Chipset word added
  // below.
  std::vector<int> counts(8, 0);
  std::vector<std::string> kinds = MenuKinds();
  kinds.push_back(kChipsetWord);
  while (cdmenu::ReadRawLine(lines, &raw)) {
    ++number;
    if (raw.find('\n') != std::string::npos) file.lone_line_feeds.push_back(number);
    std::string usable;
    if (!cdmenu::UsableLine(raw, &usable)) continue;
    // The first usable line is the header even if it looks like a section head, so it never opens
    // a section.
    if (master && file.header_line == 0) {
      file.header_line = number;
      file.header = usable;
      continue;
    }
    if (cdmenu::IsSectionHead(usable)) {
      Section section;
      section.line = number;
      section.head = usable;
      section.kind = KindOfHead(usable, master);
      if (!section.kind.empty()) {
        for (size_t k = 0; k < kinds.size(); ++k) {
          // Each kind counts for itself: a second Button head gets 2 however many other sections
          // lie between.
          if (kinds[k] == section.kind) section.number = ++counts[k];
        }
      }
      file.sections.push_back(section);
      continue;
    }
    KeyLine key;
    key.line = number;
    key.raw = raw;
    key.text = usable;
    if (!cdmenu::SplitKeyValue(usable, &key.key, &key.value)) {
      // Before the first section such a line is dropped without a record.
      if (!file.sections.empty()) file.lines_without_equals.push_back(number);
      continue;
    }
    if (file.sections.empty()) {
      file.before_first_section.push_back(key);
    } else {
      file.sections.back().keys.push_back(key);
    }
  }
  return file;
}

}  // namespace cdcheck
