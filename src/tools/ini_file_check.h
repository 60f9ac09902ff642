// checkINIFile: the report on one configuration file for its author, line by
// line: which lines name a file present under the application root, and which
// name one that is missing.
#pragma once

#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/message_box.h"

namespace cdmenu {

// The title of every message box of the checking window.
inline constexpr char kIniCheckTitle[] = "Checking INI file....";

struct IniCheckContext {
  platform::FileSystem& files;
  platform::MessageBoxes& message_boxes;
  std::string app_root;  // g_strAppRoot, with its trailing backslash
  // Receives each report line, without its line end, as soon as it is made.
  std::function<void(const std::string&)> append_line;
};

// Checks the file at `path` (the application root followed by a list entry)
// and hands its report lines to context.append_line: three opening lines, one
// line per configuration line that names a file ("File checking OK->" or
// "!!!WARNING!!! File checking ERROR-> "...), three closing lines. Each
// missing file is also shown in a message box, and the walk goes on once the
// box is answered. A file that cannot be opened gives the error line of the
// open, the "has trouble" line, the error line of the failed read (52) and
// the closing lines. Raises nothing; changes no file.
void checkINIFile(const std::string& path, const IniCheckContext& context);

}  // namespace cdmenu
