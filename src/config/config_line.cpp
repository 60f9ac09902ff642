/*
 * Turns raw configuration text into usable lines, then into keys and values. A reader takes a raw
 * line, lets UsableLine drop or clean it, and splits what is left; ApplyOsTag then decides whether
 * the value counts on the running system.
 */
#include "config/config_line.h"

#include "common/text.h"

namespace cdmenu {

bool ReadRawLine(TextLines& in, std::string* line) { return in.Next(line); }

bool UsableLine(const std::string& raw, std::string* usable) {
  std::string line = Trim(raw);
  if (line.empty() || line.front() == ';' || line.back() == '=') return false;
  size_t comment = line.find(';');
  // The cut cannot leave an empty line, since the first character is already known not to be ";".
  if (comment != std::string::npos) line = Trim(std::string_view(line).substr(0, comment));
  *usable = std::move(line);
  return true;
}

bool IsSectionHead(const std::string& usable) { return !usable.empty() && usable.front() == '['; }

bool SplitKeyValue(const std::string& line, std::string* key, std::string* value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  *key = line.substr(0, equals);
  *value = line.substr(equals + 1);
  return true;
}

bool ApplyOsTag(const std::string& value, const std::string& os, OsTagTest test,
                std::string* used) {
  bool tagged = false;
  switch (test) {
    case OsTagTest::kNone:
      break;
    case OsTagTest::kFirstChar:
      tagged = !value.empty() && value.front() == '[';
      break;
    case OsTagTest::kAnywhere:
      tagged = value.find('[') != std::string::npos;
      break;
  }
  if (!tagged) {
    *used = value;
    return true;
  }
  // With kAnywhere the text before the tag goes too: for os "WIN7", "a[WIN7]b" gives "b".
  if (InStrI(value, "[" + os + "]") == 0) return false;
  *used = value.substr(value.find(']') + 1);  // the tag itself holds a "]"
  return true;
}

}  // namespace cdmenu
