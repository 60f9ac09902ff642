// Command lines for starting a program named by a path that may hold blanks
// and may be followed by arguments ("D:\Driver CD\Setup.exe -s").
#pragma once

#include <string>

#include "platform/files.h"

namespace cdmenu {

// The command line that starts the program `text` names. The program's path
// is a part of the text that ends at a blank or at its end: the longest that
// names an existing file; else the shortest that ends in ".exe", ".com",
// ".bat" or ".cmd" (any letter case), so that a missing program is reported
// missing rather than a shorter one started; else the longest that names an
// existing file once ".exe" is added. A path holding blanks is put in double quotes, with the
// arguments behind it unchanged. A text that begins with a double quote,
// holds no blank, or names no program this way comes back unchanged.
std::string ProgramCommandLine(const std::string& text, platform::FileSystem& files);

// The path of the program that ProgramCommandLine finds in `text` (for a
// text that begins with a double quote, what the quotes enclose); the whole
// text when it finds none.
std::string ProgramPath(const std::string& text, platform::FileSystem& files);

}  // namespace cdmenu
