// File associations of a headless machine: a table from extension (upper
// case, without the dot) to program path, or one program for every file;
// every start is recorded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace cdmenu::headless {

struct ShellStart {
  platform::WindowHandle owner;
  std::string verb, file, parameters;
  int show;
};

class Shell : public platform::Shell {
 public:
  std::map<std::string, std::string> associations;  // "TXT" -> "C:\windows\notepad.exe"
  // When set, the program of every file the table does not name.
  std::string any_file_program;
  std::intptr_t execute_result = 42;  // above 32: started
  std::vector<std::string> asked;     // files asked about
  std::vector<ShellStart> started;

  std::intptr_t FindProgramFor(const std::string& file, std::string* program) override;
  std::intptr_t Execute(platform::WindowHandle owner, const std::string& verb,
                        const std::string& file, const std::string& parameters, int show) override;
};

}  // namespace cdmenu::headless
