// File associations through the shell library.
#pragma once

#include "platform/shell.h"

namespace cdmenu::win32 {

class Win32Shell : public platform::Shell {
 public:
  // A result of 32 or less is an error code; the program's path goes to *program.
  std::intptr_t FindProgramFor(const std::string& file, std::string* program) override;
  // Follows the same rule for its result.
  std::intptr_t Execute(platform::WindowHandle owner, const std::string& verb,
                        const std::string& file, const std::string& parameters,
                        int show) override;
};

}  // namespace cdmenu::win32
