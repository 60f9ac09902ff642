// Registry exports in the format regedit writes ("REGEDIT4", or "Windows
// Registry Editor Version 5.00" in UTF-16LE with its byte-order mark, as
// regedit 5 saves it, or in UTF-8/ANSI).
#pragma once

#include <string>

#include "cd_platform.h"

namespace cdcheck {

struct RegFileError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string message;
};

// Applies the export in `bytes` to *image: "[HIVE\path]" creates a key,
// "[-HIVE\path]" removes one, "name"=... / @=... set a value (a string, a
// dword:, or hex: / hex(N): bytes continued over lines ending in "\"), and
// "name"=- removes it. hex(2) and hex(7) texts of a version 5 export are
// UTF-16LE and are stored as the ANSI texts the program would read. Text
// outside the Latin-1 range becomes "?". Returns false with *error set on
// the first line it does not understand; *image then holds the lines before.
bool ApplyRegFile(const std::string& bytes, Registry* image, RegFileError* error);

}  // namespace cdcheck
