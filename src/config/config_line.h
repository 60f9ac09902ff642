// The line rules shared by every configuration file reader: physical lines,
// ignorable lines and comments, key=value splitting and OS tags on values.
// None of these routines changes its inputs.
#pragma once

#include <string>

#include "common/text_lines.h"

namespace cdmenu {

// Reads the next physical line into *line, without its terminator. A line
// ends at CR or CR LF; a lone LF is part of the text. A last line without a
// terminator is still returned. False at the end of the text (*line is then
// left unchanged).
bool ReadRawLine(TextLines& in, std::string* line);

// The usable text of a raw line: trimmed of blanks; then ignorable when empty,
// when it begins with ";" or ends with "="; then cut before its first ";" and
// trimmed again. False (and *usable unchanged) for an ignorable line. The
// "=" test comes before the cut, so "Caption=;note" gives "Caption=".
bool UsableLine(const std::string& raw, std::string* usable);

// True when a usable line is a section head (its first character is "[").
bool IsSectionHead(const std::string& usable);

// Splits a key line at its first "=": *key is the text before it, *value the
// text after it, neither trimmed ("Caption = X" gives "Caption " and " X").
// False, outputs unchanged, when the line has no "=".
bool SplitKeyValue(const std::string& line, std::string* key, std::string* value);

// Which values of a key count as carrying an OS tag such as "[WIN7]".
enum class OsTagTest {
  kNone,       // brackets are never special
  kFirstChar,  // tagged when the value begins with "["
  kAnywhere,   // tagged when the value holds "[" anywhere
};

// Applies the OS tag rule to a value for the running OS code `os`. An
// untagged value is used as it is. A tagged value is used only when
// "[" + os + "]" occurs in it (ignoring case), and then *used is the text
// after its first "]". Returns false, *used unchanged, when a tagged value is
// for another system and is to be dropped.
bool ApplyOsTag(const std::string& value, const std::string& os, OsTagTest test, std::string* used);

}  // namespace cdmenu
