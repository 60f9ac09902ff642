/*
 * Finds where an unquoted program path ends when blanks may belong to the path or separate
 * arguments. ProgramEnd does the search; ProgramCommandLine uses its answer to place quotes and
 * ProgramPath to cut the path out. The answer depends on which files exist at the time of the
 * call.
 */
#include "actions/program_command.h"

#include <vector>

#include "common/text.h"

namespace cdmenu {
namespace {

bool EndsWithProgramExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = ToLower(path.substr(path.size() - 4));
  return tail == ".exe" || tail == ".com" || tail == ".bat" || tail == ".cmd";
}

// Where the program's path ends in `text`, which holds a blank; npos when
// no part of it names a program.
size_t ProgramEnd(const std::string& text, platform::FileSystem& files) {
  std::vector<size_t> ends;  // where the path may end: before each blank, and the end
  for (size_t i = 0; i < text.size(); ++i) {
    // A run of blanks gives one end, at its first blank, and leading blanks give none. "D:\Driver
    // CD\Setup.exe -s" has the ends 9, 22 and 25.
    if (text[i] == ' ' && i > 0 && text[i - 1] != ' ') ends.push_back(i);
  }
  ends.push_back(text.size());

  size_t end = std::string::npos;
  for (auto it = ends.rbegin(); it != ends.rend() && end == std::string::npos; ++it) {
    if (files.FileExists(text.substr(0, *it))) end = *it;
  }
  // Runs forwards, unlike the other two passes, so with "a b.exe c.exe" it stops after "b.exe".
  for (size_t i = 0; i < ends.size() && end == std::string::npos; ++i) {
    if (EndsWithProgramExtension(text.substr(0, ends[i]))) end = ends[i];
  }
  for (auto it = ends.rbegin(); it != ends.rend() && end == std::string::npos; ++it) {
    if (files.FileExists(text.substr(0, *it) + ".exe")) end = *it;
  }
  return end;
}

}  // namespace

std::string ProgramCommandLine(const std::string& text, platform::FileSystem& files) {
  if (text.empty() || text[0] == '"' || text.find(' ') == std::string::npos) return text;
  const size_t end = ProgramEnd(text, files);
  if (end == std::string::npos) return text;
  std::string path = text.substr(0, end);
  // A path without blanks needs no quotes, even with arguments behind it.
  if (path.find(' ') == std::string::npos) return text;
  return "\"" + path + "\"" + text.substr(end);
}

std::string ProgramPath(const std::string& text, platform::FileSystem& files) {
  // Without a closing quote, find gives npos and the count stays huge, so substr takes all the
  // rest.
  if (!text.empty() && text[0] == '"') return text.substr(1, text.find('"', 1) - 1);
  if (text.find(' ') == std::string::npos) return text;
  const size_t end = ProgramEnd(text, files);
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace cdmenu
