// Where the command line's output goes: the standard output the parent
// handed over (a pipe or a file: "autorun.exe /list > items.txt"), or else
// the console of the program the menu was started from. A GUI program has
// neither until it looks for them.
#pragma once

#include <windows.h>

#include <string>

#include "win32/handles.h"

namespace cdmenu::win32 {

class ConsoleOutput {
 public:
  // Takes the redirected standard output when there is one; otherwise
  // attaches to the parent's console (AttachConsole, found at run time: it
  // is missing before Windows XP) and opens its screen. Without either the
  // output is unavailable.
  ConsoleOutput();

  bool available() const { return target_ != nullptr; }

  // Writes `text` as it is; returns false when it is unavailable or the
  // write failed (what was written stays written).
  bool Write(const std::string& text);

 private:
  UniqueHandle console_;     // the console screen this object opened
  HANDLE target_ = nullptr;  // where the text goes: the standard output or console_
};

// The program's ANSI text in UTF-8, for JSON.
std::string AnsiToUtf8(const std::string& text);

}  // namespace cdmenu::win32
