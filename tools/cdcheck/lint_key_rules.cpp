// Section heads, keys and OS tags.
#include <algorithm>
#include <cstdint>

#include "cd_platform.h"
#include "common/text.h"
#include "config/master_file.h"
#include "lint_rules.h"
#include "lint_value_rules.h"

namespace cdcheck {
namespace {

using cdmenu::InStrI;
using cdmenu::OsTagTest;
using cdmenu::ToUpper;

// Edit distance of at most one, ignoring letter case.
bool OneLetterApart(const std::string& a, const std::string& b) {
  // After the swap x is the shorter one, so a missing and an extra letter become the same case.
  std::string x = ToUpper(a), y = ToUpper(b);
  if (x.size() > y.size()) std::swap(x, y);
  if (y.size() - x.size() > 1) return false;
  size_t i = 0;
  while (i < x.size() && x[i] == y[i]) ++i;
  // Skips the first differing letter in both and wants equal rests. "Titel" and "Title" part at
  // index 3 and leave "L" and "E", so two swapped letters are too far apart. The added conditions
  // keep substr in range when the strings are equal.
  if (x.size() == y.size()) return x.substr(i + (i < x.size())) == y.substr(i + (i < y.size()));
  // Skips the extra letter of y: for "Colr" and "Color" i is 3, and both rests are "R".
  return x.substr(i) == y.substr(i + 1);
}

std::string KindsList() {
  std::string text;
  for (const std::string& kind : MenuKinds()) text += (text.empty() ? "" : ", ") + kind;
  return text;
}

// The word alone is put in capitals, so the match relies on KnownOsCodes giving capitals.
bool IsOsCode(const std::string& word) {
  for (const std::string& code : KnownOsCodes()) {
    if (ToUpper(word) == code) return true;
  }
  return false;
}

// The kinds other than `kind` whose readers know `key`.
std::vector<std::string> OtherKindsKnowing(const std::string& kind, const std::string& key,
                                           bool master) {
  // Keys are compared exactly, letter case included. A master file has the one kind, so for its
  // Chipset sections the result is empty.
  std::vector<std::string> kinds;
  std::vector<std::string> all = master ? std::vector<std::string>{"Chipset"} : MenuKinds();
  for (const std::string& other : all) {
    if (other == kind) continue;
    for (const cdmenu::KnownKey& known : AllKeysOfKind(other)) {
      if (known.key == key) {
        kinds.push_back(other);
        break;
      }
    }
  }
  return kinds;
}

void LintHead(const ConfigFile& file, const Section& section, LintContext& c) {
  if (section.kind.empty()) {
    std::string known = file.master ? "Chipset" : KindsList();
    c.Add(file.name, section.line, Severity::kError,
          "section head " + section.head + " holds none of " + known +
              ": the program stops at it with \"Syntax error(s) in\" the file");
    return;
  }
  // Tests for equality, so a file with far too many sections gets one finding per kind, at section
  // 32768, and not one for each further section.
  if (section.number == INT16_MAX + 1 && section.kind != "BKImage") {
    const std::string ending = file.master
                                   ? "the program logs error 6 (Overflow) at each further one "
                                     "and reads none of them"
                                   : "the program ends at it with error 6 (Overflow)";
    c.Add(file.name, section.line, Severity::kError,
          "more than 32767 " + section.kind + " sections (the count is 16-bit): " + ending);
  }
  if (file.master) return;
  // Collects every kind word in the head, since a head may hold several and still opens one
  // section. The message names the first two found, then the kind that the scan settled on.
  std::vector<std::string> held;
  for (const std::string& kind : MenuKinds()) {
    if (InStrI(section.head, kind) > 0) held.push_back(kind);
  }
  if (held.size() > 1) {
    c.Add(file.name, section.line, Severity::kWarning,
          "section head " + section.head + " holds both " + held[0] + " and " + held[1] +
              ": it opens a " + section.kind + " section");
  }
}

// Warns about brackets the key does not take as an OS tag, and errs on tags
// no system matches.
void LintTag(const ConfigFile& file, const Section& section, const KeyLine& key, OsTagTest test,
             LintContext& c) {
  const std::string& v = key.value;
  bool tagged = (test == OsTagTest::kFirstChar && !v.empty() && v[0] == '[') ||
                (test == OsTagTest::kAnywhere && v.find('[') != std::string::npos);
  // Cuts out the word in the first pair of brackets: "[ABC]x" has open 0 and close 4, which gives
  // "ABC". Without a closing bracket the word stays empty.
  size_t open = v.find('['), close = open == std::string::npos ? open : v.find(']', open);
  std::string word = close == std::string::npos ? "" : v.substr(open + 1, close - open - 1);
  std::string where = key.key + " in " + SectionName(section);
  if (!tagged) {
    // Brackets are ordinary text in an untagged value. A warning is due when they hold a real OS
    // code, since the author then probably meant a tag.
    if (!IsOsCode(word)) return;
    if (test == OsTagTest::kNone) {
      c.Add(file.name, key.line, Severity::kWarning,
            where + " takes no OS tag: \"[" + word + "]\" stays part of the value on every system");
    } else {
      c.Add(file.name, key.line, Severity::kWarning,
            where + " is OS-tagged only when its value begins with \"[\": \"[" + word +
                "]\" stays part of the value on every system");
    }
    return;
  }
  std::string used;
  // The value counts as tagged here, so if no known code accepts it, no system will use the line.
  if (!ValueAfterTag(key, test, &used)) {
    std::string shown = close == std::string::npos ? v : "[" + word + "]";
    c.Add(file.name, key.line, Severity::kError,
          where + ": the value holds \"[\", so it counts as OS-tagged, and " + shown +
              " names no OS code: the line is never used");
    return;
  }
  // Looks for a second tag at the very start of what is left. If A and B were codes, "[A][B]x"
  // would leave "[B]x", with the closing bracket at 2 and "B" between.
  size_t next_open = used.find('['), next_close = used.find(']');
  if (next_open == 0 && next_close != std::string::npos &&
      IsOsCode(used.substr(1, next_close - 1))) {
    c.Add(file.name, key.line, Severity::kWarning,
          where + ": only the first tag is removed, so the value used is \"" + used +
              "\"; write one line per system");
  }
}

// Looks the key up exactly. A known key has its tag and value checked; an unknown one ends in a
// single finding, and its value is not looked at.
void LintKey(const ConfigFile& file, const Section& section, const KeyLine& key, LintContext& c) {
  std::vector<cdmenu::KnownKey> known = AllKeysOfKind(section.kind);
  auto found = std::find_if(known.begin(), known.end(),
                            [&](const cdmenu::KnownKey& k) { return k.key == key.key; });
  if (found == known.end()) {
    std::string where = SectionName(section);
    // A near miss in the section's own kind is tried before the other kinds. A key that is one
    // letter off here is therefore an error with a suggestion, even if another kind knows it
    // exactly.
    std::string nearest = NearestKey(section.kind, key.key);
    if (!nearest.empty()) {
      // Explains mismatches that are hard to see. A key that is wrong in both blanks and case fits
      // neither test and gets the suggestion without a reason.
      std::string why = cdmenu::Trim(key.key) == nearest
                            ? " (the blank before \"=\" is part of the key)"
                        : ToUpper(key.key) == ToUpper(nearest) ? " (letter case counts)"
                                                               : "";
      c.Add(file.name, key.line, Severity::kError,
            "unknown key \"" + key.key + "\" in " + where + ", did you mean \"" + nearest + "\"?" +
                why + " The line is ignored");
      return;
    }
    std::vector<std::string> others = OtherKindsKnowing(section.kind, key.key, file.master);
    if (!others.empty()) {
      c.Add(file.name, key.line, Severity::kWarning,
            "\"" + key.key + "\" is a key of " + others[0] + " sections, not of " + section.kind +
                " sections: the line in " + where + " is ignored");
      return;
    }
    c.Add(file.name, key.line, Severity::kWarning,
          "unknown key \"" + key.key + "\" in " + where + ": the line is ignored");
    return;
  }
  LintTag(file, section, key, found->tag, c);
  LintValue(file, section, key, found->tag, c);
}

}  // namespace

std::string SectionName(const Section& section) { return section.head; }

// Tries the codes in turn and stops at the first that accepts the tag. The result tells whether
// some system takes the line, not which one.
bool ValueAfterTag(const KeyLine& key, OsTagTest test, std::string* used) {
  for (const std::string& code : KnownOsCodes()) {
    if (cdmenu::ApplyOsTag(key.value, code, test, used)) return true;
  }
  return false;
}

std::string NearestKey(const std::string& kind, const std::string& key) {
  std::vector<cdmenu::KnownKey> known = AllKeysOfKind(kind);
  // Goes through the whole key list once per pass, from strict to loose: case alone, then outer
  // blanks as well, then one letter. A closer match late in the list thus wins over a looser one
  // early in it. The key is returned in the reader's own spelling.
  for (int pass = 0; pass < 3; ++pass) {
    for (const cdmenu::KnownKey& k : known) {
      bool near = pass == 0   ? ToUpper(k.key) == ToUpper(key)
                  : pass == 1 ? ToUpper(k.key) == ToUpper(cdmenu::Trim(key))
                              : OneLetterApart(k.key, cdmenu::Trim(key));
      if (near) return k.key;
    }
  }
  return {};
}

// Reports faults of the whole file first and stops there for UTF-16 or LF-only text, whose scan
// gives no lines worth judging. After that come the header, stray lines and each section with its
// keys.
void LintConfigFile(const ConfigFile& file, LintContext& c) {
  if (file.utf16) {
    c.Add(file.name, 1, Severity::kError,
          "the file is UTF-16 text (it begins with a byte order mark): the readers take ANSI "
          "text only and read it as garbage; save it as ANSI");
    return;
  }
  if (file.line_feeds_only) {
    c.Add(file.name, 1, Severity::kError,
          "the lines end with LF alone: the readers end lines at CR or CR LF only and see the "
          "whole file as one line");
    return;
  }
  for (int line : file.lone_line_feeds) {
    c.Add(file.name, line, Severity::kError,
          "an LF without CR does not end a line: the readers join this line and the next");
  }
  if (file.master) {
    if (file.header != cdmenu::kMasterFileHeader && file.header != cdmenu::kMasterFileDebugHeader) {
      c.Add(file.name, file.header_line, Severity::kError,
            std::string("the first line must be exactly \"") + cdmenu::kMasterFileHeader +
                "\" (or its -DEBUG form): the program ends with \"This is not a Quentarbix MB.\"");
    }
  }
  for (const KeyLine& key : file.before_first_section) {
    c.Add(file.name, key.line, Severity::kWarning,
          "key line before the first section head: no section takes it");
  }
  for (int line : file.lines_without_equals) {
    c.Add(file.name, line, Severity::kWarning, "line without \"=\": the reader ignores it");
  }
  for (const Section& section : file.sections) {
    LintHead(file, section, c);
    // An unknown kind has no key list, so each of its keys would be reported as unknown on top of
    // the bad head.
    if (section.kind.empty()) continue;
    for (const KeyLine& key : section.keys) LintKey(file, section, key, c);
    LintSection(file, section, c);
  }
}

}  // namespace cdcheck

namespace cdcheck {

// Appends one entry per model named, repeats included, in file order. LintCd keeps the first
// mention of each, so this order decides which line a later finding can point to.
void CollectModels(const ConfigFile& file, std::vector<NamedModel>* models) {
  for (const Section& section : file.sections) {
    for (const KeyLine& key : section.keys) {
      if (key.key != "SupportMBModel") continue;
      std::string entry;
      // The added comma closes the last entry, so no extra step is needed after the loop. "ab,
      // ,cd" becomes "ab, ,cd," and gives "AB" and "CD"; the blank entry is dropped after
      // trimming.
      for (char ch : key.value + ",") {
        if (ch != ',') {
          entry += ch;
          continue;
        }
        std::string model = cdmenu::ToUpper(cdmenu::Trim(entry));
        entry.clear();
        if (!model.empty()) models->push_back({model, file.name, key.line});
      }
    }
  }
}

}  // namespace cdcheck
