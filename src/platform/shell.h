// The shell's file associations: which program opens a file, and starting a
// program with a verb.
#pragma once

#include <cstdint>
#include <string>

namespace cdmenu::platform {

using WindowHandle = std::uintptr_t;  // 0 = none

class Shell {
 public:
  virtual ~Shell() = default;
  // Asks which program is associated with `file` (an existing file), with an
  // empty directory and a result buffer of 255 characters. Returns the
  // system's value (above 32 on success) and stores the buffer's text up to
  // its terminating zero in *program.
  virtual std::intptr_t FindProgramFor(const std::string& file, std::string* program) = 0;
  // Starts `file` with `verb`, handing `parameters` as they are, with an
  // empty directory and the given show mode. Returns the system's value
  // (above 32 on success).
  virtual std::intptr_t Execute(WindowHandle owner, const std::string& verb,
                                const std::string& file, const std::string& parameters,
                                int show) = 0;
};

}  // namespace cdmenu::platform
