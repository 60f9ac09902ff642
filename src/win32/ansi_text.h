// Wide-character texts of the system in the ANSI code page.
#pragma once

#include <string>

namespace cdmenu::win32 {

// The 0-ended UTF-16 text in the ANSI code page (CP_ACP), a character it
// lacks replaced by the system's default character; empty for a null
// pointer or a text that does not convert.
std::string AnsiText(const wchar_t* text);

}  // namespace cdmenu::win32
