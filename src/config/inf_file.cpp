/*
 * Extracts a driver's date, version and device IDs from the raw bytes of an INF. The bytes are
 * narrowed to single characters, joined into logical lines and grouped by section, and the string
 * table is built from those sections before any value is read. ReadInf then follows the names:
 * manufacturer lines give models sections, and their lines give the IDs. Quotes are tracked at
 * each splitting stage, so separators inside quoted text do not split it.
 */
#include "config/inf_file.h"

#include <map>
#include <set>

#include "common/text.h"

namespace cdmenu {
namespace {

// `text` without the blanks, tabs and line-end characters around it.
std::string Stripped(std::string_view text) {
  const char* kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::string();
  size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

// UTF-16 LE with its mark to single bytes; the rest as it is.
std::string NarrowText(std::string_view bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return std::string(bytes);
  }
  std::string text;
  text.reserve(bytes.size() / 2);
  // Starts after the two mark bytes; an odd byte at the end has no partner and is ignored.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    unsigned unit = static_cast<unsigned char>(bytes[i]) |
                    static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

// A line without its comment: ";" outside double quotes starts one.
std::string_view WithoutComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // A doubled quote inside a quoted text flips the state twice and so leaves it as it was.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ';' && !quoted) return line.substr(0, i);
  }
  return line;
}

// The logical lines of the text: comments dropped, continuations joined,
// blanks around trimmed, empty lines left out.
std::vector<std::string> LogicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string pending;
  size_t start = 0;
  // "<=" allows one more pass at the end of the text, which yields an empty line and so adds
  // nothing, except that it flushes a continuation left open by a final "\" and line feed.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Stripped(WithoutComment(std::string_view(text).substr(start, end - start)));
    start = end + 1;
    if (!line.empty() && line.back() == '\\') {
      // Only the "\" is removed here. Blanks before it stay, while those that begin the next line
      // are trimmed: "x = a, \" followed by "  b" gives "x = a, b".
      pending += line.substr(0, line.size() - 1);
      continue;
    }
    pending += line;
    if (!pending.empty()) lines.push_back(pending);
    pending.clear();
  }
  // Needed when the text ends right after a "\" with no line feed: the loop is then over before
  // anything flushes the pending text.
  if (!pending.empty()) lines.push_back(pending);
  return lines;
}

struct Sections {
  // Section name (lower case) -> its lines, in order.
  std::map<std::string, std::vector<std::string>> lines;
  // Returns a pointer into the map, valid as long as this Sections object; null when there is no
  // such section. The name may be given in any case.
  const std::vector<std::string>* Find(const std::string& name) const {
    auto it = lines.find(ToLower(name));
    return it == lines.end() ? nullptr : &it->second;
  }
};

// Groups the lines under their section heads. Sections with the same name, ignoring case, are
// merged in order, and lines before the first head are dropped. The lines must not be empty, as
// LogicalLines ensures, because the first character is read without a test.
Sections SplitSections(const std::vector<std::string>& lines) {
  Sections sections;
  std::vector<std::string>* current = nullptr;
  for (const std::string& line : lines) {
    if (line.front() == '[') {
      size_t close = line.find(']');
      // The name starts at index 1, so its length is close - 1: in "[Version]" the "]" is at 8 and
      // 7 characters are taken. Without a "]" the rest of the line is the name.
      std::string name = Stripped(line.substr(1, close == std::string::npos ? close : close - 1));
      // Map elements stay in place when others are added, so the pointer holds until the next
      // head.
      current = &sections.lines[ToLower(name)];
      continue;
    }
    if (current) current->push_back(line);
  }
  return sections;
}

// Splits "key = value" at the first "=" outside quotes; false without one.
bool SplitKey(const std::string& line, std::string* key, std::string* value) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '=' && !quoted) {
      *key = Stripped(line.substr(0, i));
      *value = Stripped(line.substr(i + 1));
      return true;
    }
  }
  return false;
}

// One field: blanks trimmed, the quotes of a quoted field taken off ("" in
// a quoted field is one quote).
std::string Unquoted(const std::string& field) {
  std::string text = Stripped(field);
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return text;
  std::string out;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    out += text[i];
    // Skips the second quote of a pair: "a""b" in its outer quotes gives a"b.
    if (text[i] == '"' && text[i + 1] == '"') ++i;
  }
  return out;
}

// Holds the [Strings] values by lower-case key and puts them into texts. It copies them, so it
// does not depend on the sections afterwards. When a key occurs twice, the later line wins.
class Substitution {
 public:
  explicit Substitution(const Sections& sections) {
    if (const auto* strings = sections.Find("Strings")) {
      for (const std::string& line : *strings) {
        std::string key, value;
        if (SplitKey(line, &key, &value)) values_[ToLower(key)] = Unquoted(value);
      }
    }
  }
  // `text` with each %key% replaced; an unknown key stays as written.
  std::string operator()(const std::string& text) const {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
      size_t open = text.find('%', i);
      if (open == std::string::npos) break;
      size_t close = text.find('%', open + 1);
      // A "%" without a partner ends the search; the final return appends it and the text after it
      // unchanged.
      if (close == std::string::npos) break;
      out += text.substr(i, open - i);
      if (close == open + 1) {
        out += '%';
      } else {
        auto it = values_.find(ToLower(text.substr(open + 1, close - open - 1)));
        out += it == values_.end() ? text.substr(open, close - open + 1) : it->second;
      }
      // Goes on after the closing "%", so a value just inserted is not searched for further keys
      // and values that name each other cannot loop.
      i = close + 1;
    }
    return out + text.substr(i);
  }

 private:
  std::map<std::string, std::string> values_;
};

// The fields of a value list, split at commas outside quotes, each
// unquoted and substituted.
std::vector<std::string> Fields(const std::string& value, const Substitution& substitute) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : value) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      // The split comes before the substitution, so a comma inside a [Strings] value does not make
      // a new field.
      fields.push_back(substitute(Unquoted(field)));
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it. This also means that the result has at least one field,
  // an empty one for an empty value.
  fields.push_back(substitute(Unquoted(field)));
  return fields;
}

// Whether a decoration ("NTamd64", "NTx86.6.1", "NT") applies to `arch`.
bool Applies(const std::string& decoration, InfArch arch) {
  const std::string lower = ToLower(decoration);
  // Only the part before the first "." counts: "NTamd64.10.0" is tested as "ntamd64", and its
  // version is not compared.
  const std::string platform = lower.substr(0, lower.find('.'));
  return platform == "nt" || platform == (arch == InfArch::kAmd64 ? "ntamd64" : "ntx86");
}

void ParseDriverVer(const std::string& value, InfDriver* driver) {
  driver->has_driver_ver = true;
  const size_t comma = value.find(',');
  driver->driver_date = Stripped(value.substr(0, comma));
  if (comma != std::string::npos) driver->driver_version = Stripped(value.substr(comma + 1));
}

}  // namespace

InfDriver ReadInf(std::string_view bytes, InfArch arch) {
  InfDriver driver;
  const Sections sections = SplitSections(LogicalLines(NarrowText(bytes)));
  // Built from the complete set of sections, so [Strings] may stand anywhere in the file, even at
  // its end.
  const Substitution substitute(sections);
  if (const auto* version = sections.Find("Version")) {
    for (const std::string& line : *version) {
      std::string key, value;
      if (SplitKey(line, &key, &value) && ToLower(key) == "driverver") {
        ParseDriverVer(substitute(Unquoted(value)), &driver);
      }
    }
  }
  std::vector<std::string> models;
  if (const auto* manufacturers = sections.Find("Manufacturer")) {
    for (const std::string& line : *manufacturers) {
      std::string key, value;
      if (!SplitKey(line, &key, &value)) continue;
      const std::vector<std::string> fields = Fields(value, substitute);
      if (fields.empty() || fields[0].empty()) continue;
      bool decorated_for_arch = false;
      for (size_t i = 1; i < fields.size(); ++i) {
        if (!fields[i].empty() && Applies(fields[i], arch)) {
          // "Models, NTx86, NTamd64" read for kAmd64 gives the section name "Models.NTamd64".
          models.push_back(fields[0] + "." + fields[i]);
          decorated_for_arch = true;
        }
      }
      // Only x86 falls back to the undecorated section; for kAmd64 a line without a fitting
      // decoration adds nothing.
      if (!decorated_for_arch && arch == InfArch::kX86) models.push_back(fields[0]);
    }
  }
  // Shared by all the models sections, so an ID that several of them list is kept only where it is
  // first met.
  std::set<std::string> seen;
  for (const std::string& name : models) {
    const auto* lines = sections.Find(name);
    if (!lines) continue;
    for (const std::string& line : *lines) {
      std::string key, value;
      if (!SplitKey(line, &key, &value)) continue;
      const std::vector<std::string> fields = Fields(value, substitute);
      // Field 0 is the install section, not an ID, so the IDs start at 1.
      for (size_t i = 1; i < fields.size(); ++i) {
        std::string id = ToUpper(fields[i]);
        if (!id.empty() && seen.insert(id).second) driver.ids.push_back(id);
      }
    }
  }
  return driver;
}

}  // namespace cdmenu
