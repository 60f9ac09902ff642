// A configuration file of the CD as its reader walks it, with line numbers:
// the header of the master file, the section heads with their kind, and the
// key lines of each section. The line rules are the readers' own
// (config/config_line.h).
#pragma once

#include <string>
#include <vector>

#include "config/section_keys.h"

namespace cdcheck {

struct KeyLine {
  int line = 0;
  std::string raw;    // the physical line as written
  std::string text;   // the usable line (trimmed, comment cut)
  std::string key;    // before the first "=", untrimmed
  std::string value;  // after it, untrimmed
};

struct Section {
  int line = 0;
  std::string head;
  std::string kind;  // "Chipset", "Dialog", "Button", ...; empty: no kind the reader knows
  int number = 0;    // the Nth section of its kind, from 1
  std::vector<KeyLine> keys;
};

struct ConfigFile {
  std::string name;  // as the CD names it ("TR2_64.ini")
  bool master = false;
  int header_line = 0;  // master file: the line of its first usable line (0 when none)
  std::string header;
  std::vector<Section> sections;
  std::vector<KeyLine> before_first_section;  // key lines no section takes
  std::vector<int> lines_without_equals;      // in a section, not heads
  std::vector<int> lone_line_feeds;           // lines holding an LF that does not end them
  bool line_feeds_only = false;               // LF everywhere, CR nowhere: the reader sees one line
  bool utf16 = false;  // begins with a UTF-16 byte order mark: nothing else is scanned
};

// Walks the text of a master file (`master`) or a menu file. Reads the text
// only.
ConfigFile ScanConfigFile(const std::string& name, const std::string& text, bool master);

// The keys the reader of section kind `kind` takes ("Chipset" for the master
// file's sections); empty for an unknown kind.
cdmenu::SectionKeys KeysOfKind(const std::string& kind);

// Every key the reader of `kind` takes, the condition keys and the prefixed
// single-condition keys included.
std::vector<cdmenu::KnownKey> AllKeysOfKind(const std::string& kind);

// The kind words of the menu file's section heads, in the order they are tried.
std::vector<std::string> MenuKinds();

}  // namespace cdcheck
