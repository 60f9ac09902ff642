// File associations for native tests: a table from extension (upper case,
// without the dot) to program path; every start is recorded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/shell.h"

namespace cdmenu::testing {

struct ShellStart {
  platform::WindowHandle owner;
  std::string verb, file, parameters;
  int show;
};

class FakeShell : public platform::Shell {
 public:
  std::map<std::string, std::string> associations;  // "TXT" -> "C:\windows\notepad.exe"
  std::intptr_t execute_result = 42;                 // above 32: started
  std::vector<std::string> asked;                    // files asked about
  std::vector<ShellStart> started;

  std::intptr_t FindProgramFor(const std::string& file, std::string* program) override {
    asked.push_back(file);
    size_t dot = file.find_last_of('.');
    auto it = associations.find(ToUpper(dot == std::string::npos ? "" : file.substr(dot + 1)));
    if (it == associations.end()) return 31;  // no association
    *program = it->second;
    return 42;
  }
  std::intptr_t Execute(platform::WindowHandle owner, const std::string& verb,
                        const std::string& file, const std::string& parameters,
                        int show) override {
    started.push_back({owner, verb, file, parameters, show});
    return execute_result;
  }
};

}  // namespace cdmenu::testing
