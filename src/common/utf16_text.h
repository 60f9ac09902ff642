// Telling a UTF-16 text file from the ANSI text the configuration readers
// take: editors that save "Unicode" put a byte order mark first.
#pragma once

#include <string>

namespace cdmenu {

// True when `bytes` begin with a UTF-16 byte order mark (FF FE, little
// endian, or FE FF, big endian). Reads `bytes` only.
bool IsUtf16Text(const std::string& bytes);

}  // namespace cdmenu
