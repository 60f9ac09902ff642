// keydoc: the key tables of the CD author's guide, made from the
// configuration readers' own key tables.
//
//   keydoc                 prints every table between its marker comments
//   keydoc --check GUIDE   exit 1 when a table of GUIDE differs from the readers
//   keydoc --update GUIDE  rewrites the tables of GUIDE in place
//
// A table lies in the guide between "<!-- keydoc:begin NAME -->" and
// "<!-- keydoc:end NAME -->". A reader key without a note in key_notes.cpp,
// or a note for a key no reader has, is an error in every mode.
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/master_file.h"
#include "config/menu_sections.h"
#include "config/reg_condition.h"
#include "config/section_keys.h"
#include "key_notes.h"

namespace {

using cdmenu::KnownKey;
using cdmenu::OsTagTest;
using cdmenu::SectionKeys;

// Looks up notes by section and key and remembers each request. This finds mismatches both ways: a
// request without a note is an error at once, and a note without a request shows up in Errors,
// which therefore makes sense only after all tables are built.
class Notes {
 public:
  Notes() {
    for (const keydoc::KeyNote* n = keydoc::kKeyNotes; n->section; ++n) {
      // Of two notes with the same section and key, the later one wins.
      notes_[{n->section, n->key}] = n;
    }
  }
  // The note of a key; records an error when there is none.
  const keydoc::KeyNote* Of(const std::string& section, const std::string& key) {
    used_.insert({section, key});
    auto found = notes_.find({section, key});
    if (found != notes_.end()) return found->second;
    // A note of the section's own was tried first, so a Button or Picture key can have its own
    // text while the rest share the "Item" note.
    if (section == "Button" || section == "Picture") {
      found = notes_.find({"Item", key});
      if (found != notes_.end()) {
        // The request was recorded under the button or picture section; without this second entry
        // Errors would report the shared note as one no reader knows.
        used_.insert({"Item", key});
        return found->second;
      }
    }
    errors_.push_back("no note for the key \"" + key + "\" of the " + section +
                      " section: add one to tools/keydoc/key_notes.cpp");
    return nullptr;
  }
  // Errors so far, with every note no reader asked for.
  std::vector<std::string> Errors() const {
    // Works on a copy, so calling this twice does not list the unused notes twice.
    std::vector<std::string> errors = errors_;
    for (const auto& [id, note] : notes_) {
      if (!used_.count(id)) {
        errors.push_back("note for \"" + id.second + "\" of the " + id.first +
                         " section, which no reader knows: remove it from key_notes.cpp");
      }
    }
    return errors;
  }

 private:
  std::map<std::pair<std::string, std::string>, const keydoc::KeyNote*> notes_;
  std::set<std::pair<std::string, std::string>> used_;
  std::vector<std::string> errors_;
};

std::string Code(const std::string& text) { return "`" + text + "`"; }

const char* TagWord(OsTagTest tag) {
  switch (tag) {
    case OsTagTest::kFirstChar:
      return "at the start";
    case OsTagTest::kAnywhere:
      return "anywhere";
    case OsTagTest::kNone:
      break;
  }
  return "no";
}

// The cells "a" and "b" give "| a | b |" and a newline. Text goes in unchanged, so a "|" within a
// note would start another column.
std::string Row(const std::vector<std::string>& cells) {
  std::string row = "|";
  for (const std::string& cell : cells) row += " " + cell + " |";
  return row + "\n";
}

// Builds one section's table in the order of the reader: plain keys, then prefixed conditions,
// then the condition list. A key without a note gets no row, but Of has recorded the error. Each
// row needs six cells to fit the heading.
std::string KeyTable(Notes& notes, const std::string& section, const SectionKeys& known) {
  std::string out = Row({"Key", "Value", "OS tag", "When not given", "Meaning", "Example"});
  out += "|---|---|---|---|---|---|\n";
  for (const KnownKey& key : known.keys) {
    const keydoc::KeyNote* n = notes.Of(section, key.key);
    if (!n) continue;
    out +=
        Row({Code(key.key), n->value, TagWord(key.tag), n->fallback, n->meaning, Code(n->example)});
  }
  for (const std::string& prefix : known.single_conditions) {
    // One note covers all keys of a prefix: "State1_" is looked up as "State1_*", and the row runs
    // from State1_RegAndOr to State1_RegPass.
    const keydoc::KeyNote* n = notes.Of(section, prefix + "*");
    if (!n) continue;
    out += Row({Code(prefix + "RegAndOr") + " … " + Code(prefix + "RegPass"), n->value,
                TagWord(OsTagTest::kAnywhere), n->fallback, n->meaning, Code(n->example)});
  }
  // These keys have their own table, so this row takes no note and points there; the guide needs a
  // heading that gives the link's anchor.
  if (known.condition_list) {
    out += Row({Code("RegAndOr") + " … " + Code("RegPass"), "registry conditions",
                TagWord(OsTagTest::kAnywhere), "no conditions",
                "see [Registry conditions](#registry-conditions)", Code("RegAndOr=AND")});
  }
  return out;
}

std::string SectionsTable(Notes& notes) {
  std::string out = Row({"Order", "Head holds", "Section", "Describes", "Example head"});
  out += "|---|---|---|---|---|\n";
  int order = 0;
  for (const std::string& word : cdmenu::MenuSectionWords()) {
    // The empty key asks for the note on the section kind itself. Asking here also marks it as
    // used.
    const keydoc::KeyNote* n = notes.Of(word, "");
    if (!n) continue;
    // The number goes up only for rows written, so a word without a note leaves no gap.
    out += Row({std::to_string(++order), Code(word), word, n->meaning, Code(n->example)});
  }
  return out;
}

std::string ConditionsTable(Notes& notes) {
  std::string out = Row({"Key", "Value", "When not given", "Meaning", "Example"});
  out += "|---|---|---|---|---|\n";
  for (const char* key : cdmenu::kConditionKeys) {
    const keydoc::KeyNote* n = notes.Of("Condition", key);
    if (!n) continue;
    out += Row({Code(key), n->value, n->fallback, n->meaning, Code(n->example)});
  }
  return out;
}

// Every table by its region name, in guide order.
std::vector<std::pair<std::string, std::string>> Tables(Notes& notes) {
  std::vector<std::pair<std::string, std::string>> tables;
  // No table shows this note; the request only marks it as used, or records an error if it is
  // missing.
  notes.Of("Chipset", "");
  tables.push_back({"chipset", KeyTable(notes, "Chipset", cdmenu::ChipsetSectionKeys())});
  tables.push_back({"sections", SectionsTable(notes)});
  for (const std::string& word : cdmenu::MenuSectionWords()) {
    std::string name;
    // Region names are in lower case, so "Dialog" fills the region "dialog". The cast is needed
    // because tolower is undefined for negative char values.
    for (char c : word) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tables.push_back(
        {name, KeyTable(notes, word, cdmenu::MenuSectionKeys(cdmenu::MenuSectionOf(word)))});
  }
  tables.push_back({"conditions", ConditionsTable(notes)});
  return tables;
}

// The newline is part of the marker, so it must directly follow the "-->" in the guide, and the
// table starts on the next line. End has none, which leaves the text after it alone.
std::string Begin(const std::string& name) { return "<!-- keydoc:begin " + name + " -->\n"; }
std::string End(const std::string& name) { return "<!-- keydoc:end " + name + " -->"; }

// Replaces the body of every region of `guide`; lists the regions missing.
std::string WithTables(const std::string& guide,
                       const std::vector<std::pair<std::string, std::string>>& tables,
                       std::vector<std::string>* problems) {
  std::string out = guide;
  for (const auto& [name, table] : tables) {
    // Searched afresh in `out` for each table, as an earlier replacement may have moved everything
    // behind it.
    size_t begin = out.find(Begin(name));
    // Starting at the begin marker skips an end marker that stands before it. With no begin
    // marker, end becomes npos too, so one test covers both cases.
    size_t end = begin == std::string::npos ? begin : out.find(End(name), begin);
    if (end == std::string::npos) {
      problems->push_back("the guide has no region \"" +
                          Begin(name).substr(0, Begin(name).size() - 1) + "\" ... \"" + End(name) +
                          "\"");
      continue;
    }
    size_t body = begin + Begin(name).size();
    // Only the text between the markers changes. Each table ends in a newline, so the end marker
    // stays on its own line.
    out.replace(body, end - body, table);
  }
  return out;
}

// The first line where two texts differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool ga = static_cast<bool>(std::getline(sa, la));
    bool gb = static_cast<bool>(std::getline(sb, lb));
    if (!ga && !gb) return "";
    if (!ga || !gb || la != lb) {
      return "line " + std::to_string(line) + ":\n  guide:   " + (ga ? la : "(end)") +
             "\n  readers: " + (gb ? lb : "(end)");
    }
  }
}

}  // namespace

// Exits with 2 for wrong arguments or an unreadable guide, 1 when any problem was listed, and 0
// otherwise.
int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (!(argc == 1 || (argc == 3 && (mode == "--check" || mode == "--update")))) {
    std::cerr << "usage: keydoc [--check GUIDE | --update GUIDE]\n";
    return 2;
  }
  Notes notes;
  // Must run before Errors is asked: until the tables are built no note has been requested, and
  // every note would be reported as unknown.
  auto tables = Tables(notes);
  std::vector<std::string> problems = notes.Errors();
  if (argc == 1) {
    for (const auto& [name, table] : tables)
      std::cout << Begin(name) << table << End(name) << "\n\n";
  } else {
    // Binary mode keeps the line ends as they are, so the comparison and the rewrite see the exact
    // bytes.
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << "keydoc: cannot read " << argv[2] << "\n";
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string guide = text.str();
    std::string updated = WithTables(guide, tables, &problems);
    // A guide that already matches is not written, so its modified time stays.
    if (mode == "--update" && updated != guide) {
      std::ofstream(argv[2], std::ios::binary) << updated;
      std::cout << "keydoc: updated the key tables of " << argv[2] << "\n";
    } else if (mode == "--check" && updated != guide) {
      problems.push_back("the key tables of " + std::string(argv[2]) +
                         " differ from the readers (scripts/update-guide-tables.sh rewrites "
                         "them), first at " +
                         FirstDifference(guide, updated));
    }
  }
  // Note errors and missing regions are printed in every mode that gets this far, even after an
  // update.
  for (const std::string& problem : problems) std::cerr << "keydoc: " << problem << "\n";
  return problems.empty() ? 0 : 1;
}
