/*
 * Builds a function that cuts the program out of a command line, checks a path against the file
 * system and hands out ids.
 */
#include "headless/program_starts.h"

#include "common/run_error.h"

namespace cdmenu::headless {

std::function<uint32_t(const std::string&)> StartExistingPrograms(platform::FileSystem& files,
                                                                  uint32_t first_id) {
  // The reference means `files` must outlive the function; a copy of the function counts on from
  // its own `next`.
  return [&files, next = first_id](const std::string& command_line) mutable {
    std::string program;
    if (!command_line.empty() && command_line[0] == '"') {
      size_t close = command_line.find('"', 1);
      program = command_line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
      // Without quotes the first space ends the program, so a path with spaces must be quoted.
      program = command_line.substr(0, command_line.find(' '));
    }
    if (program.find('\\') != std::string::npos && !files.FileExists(program)) {
      throw RunError(kErrFileNotFound, "File not found");
    }
    return next++;
  };
}

}  // namespace cdmenu::headless
