// Reading a whole (small) text file: configuration files, the agreement.
#pragma once

#include <string>

#include "platform/files.h"

namespace cdmenu {

// Reads all bytes of the file into *text. Returns kOk, or why the file could
// not be opened or read (kFailed for a read error); *text is unchanged then.
platform::OpenResult ReadFileText(platform::FileSystem& files, const std::string& path,
                                  std::string* text);

}  // namespace cdmenu
