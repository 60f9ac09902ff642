/*
 * Turns the text of a registry export into changes of a registry image. ApplyRegFile brings the
 * bytes to single-byte text, splits it into lines, checks the header, joins continued lines and
 * hands each result to RegParser by its first character. The parser remembers the key named last,
 * so a value line depends on the key line before it. Changes reach the image line by line, and the
 * first line that fails ends the work.
 */
#include "reg_file.h"

#include <cstdint>
#include <vector>

#include "common/text.h"

namespace cdcheck {

namespace platform = cdmenu::platform;

namespace {

constexpr char kVersion4[] = "REGEDIT4";
constexpr char kVersion5[] = "Windows Registry Editor Version 5.00";

// UTF-16LE code units as single bytes: Latin-1 as it is, anything else "?".
std::string FromUtf16(const std::string& bytes, size_t start) {
  std::string out;
  // Stops at the last full pair, so an odd byte at the end is dropped. A character stored as a
  // surrogate pair is two units and gives two "?".
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    unsigned unit = static_cast<unsigned char>(bytes[i]) |
                    (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    out += unit <= 0xFF ? static_cast<char>(unit) : '?';
  }
  return out;
}

// UTF-8 as single bytes (Latin-1 where it fits, else "?"); bytes that are no
// UTF-8 stay as they are, as an ANSI export's.
std::string FromUtf8(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // The number of bytes that must follow, read from the lead byte's upper bits; -1 for a byte
    // that cannot begin a longer sequence.
    int more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    bool valid = more > 0;
    // The shifted mask keeps the lead byte's own data bits: five, four or three of them. For C3 A9
    // the code starts as 3, takes in the six bits 29 (hex) and becomes E9, which Latin-1 holds as
    // one byte.
    unsigned code = more > 0 ? c & (0x3F >> more) : 0;
    for (int k = 1; valid && k <= more; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        valid = false;
      } else {
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      }
    }
    // Just the lead byte is copied here; the bytes after it are looked at afresh, so a letter that
    // follows an ANSI accent is not lost.
    if (!valid) {
      out += static_cast<char>(c);
      continue;
    }
    out += code <= 0xFF ? static_cast<char>(code) : '?';
    i += more;
  }
  return out;
}

// Takes "\r\n", a lone "\r" or a lone "\n" as one line end. Empty lines stay in the list, because
// the callers derive line numbers from the index.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Knows the long and the short hive names in any letter case. *hive is left alone when the name is
// not found.
bool HiveOf(const std::string& name, uint32_t* hive) {
  static const struct {
    const char* name;
    uint32_t hive;
  } kHives[] = {{"HKEY_LOCAL_MACHINE", platform::kHkeyLocalMachine},
                {"HKEY_CURRENT_USER", platform::kHkeyCurrentUser},
                {"HKEY_CLASSES_ROOT", platform::kHkeyClassesRoot},
                {"HKEY_USERS", platform::kHkeyUsers},
                {"HKLM", platform::kHkeyLocalMachine},
                {"HKCU", platform::kHkeyCurrentUser},
                {"HKCR", platform::kHkeyClassesRoot},
                {"HKU", platform::kHkeyUsers}};
  for (const auto& known : kHives) {
    if (cdmenu::ToUpper(name) == known.name) {
      *hive = known.hive;
      return true;
    }
  }
  return false;
}

// A quoted text from `pos` (at the opening quote) with \\ and \" escapes;
// *pos ends after the closing quote. False when it is not closed.
bool ReadQuoted(const std::string& line, size_t* pos, std::string* text) {
  text->clear();
  for (size_t i = *pos + 1; i < line.size(); ++i) {
    // A backslash takes the next character as it is, whichever it is. One at the very end has
    // nothing to take and is kept as text, and the quote then counts as not closed.
    if (line[i] == '\\' && i + 1 < line.size()) {
      *text += line[++i];
    } else if (line[i] == '"') {
      *pos = i + 1;
      return true;
    } else {
      *text += line[i];
    }
  }
  // *pos has not moved here, though *text holds what was read so far.
  return false;
}

bool HexDigit(char c, int* value) {
  if (c >= '0' && c <= '9')
    *value = c - '0';
  else if (c >= 'a' && c <= 'f')
    *value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    *value = c - 'A' + 10;
  else
    return false;
  return true;
}

// "0a,ff,00" (blanks allowed around commas) into bytes.
bool HexBytes(const std::string& text, std::string* bytes) {
  bytes->clear();
  // The first digit of a pair that waits for its second. It needs -1 for "none", since 0 is a
  // digit too.
  int high = -1;
  for (char c : text) {
    int digit;
    if (c == ',' || c == ' ' || c == '\t') {
      // A separator may not split a pair: "0a,ff" is read, "a,ff" is refused.
      if (high >= 0) return false;
      continue;
    }
    if (!HexDigit(c, &digit)) return false;
    if (high < 0) {
      high = digit;
    } else {
      *bytes += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  // A digit left without its partner is an error. Empty text passes and gives no bytes, so "hex:"
  // sets an empty value.
  return high < 0;
}

// Takes one joined and trimmed line per call. Lines must not be empty, and a key line must begin
// with "[". The image and the error are borrowed and must outlive the parser. After a failure the
// image keeps what earlier lines did.
class RegParser {
 public:
  RegParser(Registry* image, RegFileError* error, bool wide)
      : image_(image), error_(error), wide_(wide) {}

  // Returns false so that a caller can record the error and leave in one statement.
  bool Fail(int line, const std::string& message) {
    error_->line = line;
    error_->message = message;
    return false;
  }

  bool Key(int number, const std::string& line) {
    // The last "]" closes the line, because a key name may itself contain one.
    size_t close = line.rfind(']');
    if (close == std::string::npos) return Fail(number, "a key line without \"]\"");
    std::string path = line.substr(1, close - 1);
    bool remove = !path.empty() && path[0] == '-';
    if (remove) path.erase(0, 1);
    // Without a backslash the whole path is the hive's name and the rest is empty, which means the
    // hive itself.
    size_t slash = path.find('\\');
    std::string hive_name = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    uint32_t hive;
    if (!HiveOf(hive_name, &hive)) return Fail(number, "unknown hive " + hive_name);
    if (remove) {
      image_->DeleteKey(hive, rest);
      // With no current key, a value line right after a removal is refused instead of bringing the
      // key back.
      in_key_ = false;
    } else {
      image_->AddKey(hive, rest);
      hive_ = hive;
      path_ = rest;
      in_key_ = true;
    }
    return true;
  }

  bool Value(int number, const std::string& line) {
    if (!in_key_) return Fail(number, "a value outside a key");
    std::string name;
    size_t pos = 0;
    if (line[0] == '@') {
      // "@" stands for the default value, whose name stays empty.
      pos = 1;
    } else if (!ReadQuoted(line, &pos, &name)) {
      return Fail(number, "a value name without its closing quote");
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '=') return Fail(number, "a value without \"=\"");
    std::string data = cdmenu::Trim(line.substr(pos + 1));
    // The bare dash removes the value; the text "-" comes in quotes and goes to the next branch.
    if (data == "-") {
      image_->DeleteValue(hive_, path_, name);
      return true;
    }
    if (!data.empty() && data[0] == '"') {
      std::string text;
      size_t at = 0;
      if (!ReadQuoted(data, &at, &text)) return Fail(number, "a string without its closing quote");
      image_->SetString(hive_, path_, name, text);
      return true;
    }
    // Used to recognise the kind in any letter case; the digits can be read from either form.
    std::string lower = cdmenu::ToLower(data);
    if (lower.compare(0, 6, "dword:") == 0) {
      std::string digits = cdmenu::Trim(data.substr(6));
      // One to eight digits are taken, so the value cannot outgrow 32 bits: "dword:1f" is 31.
      if (digits.empty() || digits.size() > 8)
        return Fail(number, "a dword that is not 8 hex digits");
      uint32_t value = 0;
      for (char c : digits) {
        int digit;
        if (!HexDigit(c, &digit)) return Fail(number, "a dword that is not 8 hex digits");
        value = value * 16 + static_cast<uint32_t>(digit);
      }
      std::string bytes;
      // Stored lowest byte first, as Windows keeps a dword: 00000102 becomes 02 01 00 00.
      for (int k = 0; k < 4; ++k) bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
      image_->SetRaw(hive_, path_, name, platform::kRegDword, bytes);
      return true;
    }
    if (lower.compare(0, 3, "hex") == 0) {
      // Plain "hex:" is binary data. The number in "hex(N):" is itself hexadecimal, so "hex(b):"
      // gives type 11.
      uint32_t type = platform::kRegBinary;
      size_t colon = lower.find(':');
      if (colon == std::string::npos) return Fail(number, "hex data without \":\"");
      std::string kind = lower.substr(3, colon - 3);
      if (!kind.empty()) {
        // Three characters are the least that hold a digit between the brackets; "()" is refused.
        if (kind.size() < 3 || kind.front() != '(' || kind.back() != ')') {
          return Fail(number, "an unknown data kind " + data.substr(0, colon));
        }
        type = 0;
        for (char c : kind.substr(1, kind.size() - 2)) {
          int digit;
          if (!HexDigit(c, &digit))
            return Fail(number, "an unknown data kind " + data.substr(0, colon));
          type = type * 16 + static_cast<uint32_t>(digit);
        }
      }
      std::string bytes;
      if (!HexBytes(data.substr(colon + 1), &bytes))
        return Fail(number, "hex data that is not hex bytes");
      // The bytes 61 00 62 00 00 00 become "ab" and one zero byte. An export with the older header
      // has single-byte texts already and is left as it is.
      if (wide_ && (type == 2 || type == 7)) bytes = FromUtf16(bytes, 0);  // texts as ANSI
      image_->SetRaw(hive_, path_, name, type, bytes);
      return true;
    }
    return Fail(number, "value data of no known kind: " + data);
  }

 private:
  Registry* image_;
  RegFileError* error_;
  // Set by the header line, not by the file's encoding: a version 5 export saved as UTF-8 still
  // spells its texts as UTF-16 bytes.
  bool wide_;
  // hive_ and path_ mean something only while this is true.
  bool in_key_ = false;
  uint32_t hive_ = 0;
  std::string path_;
};

}  // namespace

bool ApplyRegFile(const std::string& bytes, Registry* image, RegFileError* error) {
  std::string text;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    text = FromUtf16(bytes, 2);
  } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text = FromUtf8(bytes.substr(3));
  } else {
    // Without a mark the text may be UTF-8 or ANSI; the conversion tells them apart sequence by
    // sequence.
    text = FromUtf8(bytes);
  }
  std::vector<std::string> lines = SplitLines(text);
  // Blank lines may come before the header, and they still count in the reported line numbers.
  size_t first = 0;
  while (first < lines.size() && cdmenu::Trim(lines[first]).empty()) ++first;
  if (first == lines.size()) {
    *error = {0, "an empty file: no \"REGEDIT4\" or \"" + std::string(kVersion5) + "\" header"};
    return false;
  }
  const std::string header = cdmenu::Trim(lines[first]);
  bool wide = header == kVersion5;
  if (!wide && header != kVersion4) {
    *error = {static_cast<int>(first) + 1,
              "not a registry export: the first line is neither \"REGEDIT4\" nor \"" +
                  std::string(kVersion5) + "\""};
    return false;
  }
  RegParser parser(image, error, wide);
  for (size_t i = first + 1; i < lines.size(); ++i) {
    // Taken before the joining below moves i, so an error in a continued value is reported at the
    // line where it starts.
    int number = static_cast<int>(i) + 1;
    std::string line = cdmenu::Trim(lines[i]);
    // A value continued over lines: each but the last ends in "\".
    while (!line.empty() && line.back() == '\\' && line[0] != '[' && i + 1 < lines.size()) {
      // The backslash goes and the next line is added without its indent: "hex:01,\" and "  02"
      // become "hex:01,02". The joined line is tested again, as it may go on further.
      line.pop_back();
      line += cdmenu::Trim(lines[++i]);
    }
    if (line.empty() || line[0] == ';') continue;
    bool ok = line[0] == '['                       ? parser.Key(number, line)
              : (line[0] == '"' || line[0] == '@') ? parser.Value(number, line)
                                                   : parser.Fail(number, "a line of no known kind");
    if (!ok) return false;
  }
  return true;
}

}  // namespace cdcheck
