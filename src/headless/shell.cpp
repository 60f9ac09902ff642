/*
 * Looks up the program for a file by its extension and logs what it was asked and told to start,
 * launching nothing.
 */
#include "headless/shell.h"

#include "common/text.h"

namespace cdmenu::headless {

std::intptr_t Shell::FindProgramFor(const std::string& file, std::string* program) {
  asked.push_back(file);
  size_t dot = file.find_last_of('.');
  // "A.txt" is looked up as "TXT"; a name without a dot is looked up under the empty extension.
  auto it = associations.find(ToUpper(dot == std::string::npos ? "" : file.substr(dot + 1)));
  if (it != associations.end()) {
    *program = it->second;
  } else if (!any_file_program.empty()) {
    *program = any_file_program;
  } else {
    return 31;  // no association
  }
  return 42;
}

std::intptr_t Shell::Execute(platform::WindowHandle owner, const std::string& verb,
                             const std::string& file, const std::string& parameters, int show) {
  started.push_back({owner, verb, file, parameters, show});
  return execute_result;
}

}  // namespace cdmenu::headless
