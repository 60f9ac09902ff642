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

}  // namespace

std::string ProgramCommandLine(const std::string& text, platform::FileSystem& files) {
  if (text.empty() || text[0] == '"' || text.find(' ') == std::string::npos) return text;
  std::vector<size_t> ends;  // where the path may end: before each blank, and the end
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i > 0 && text[i - 1] != ' ') ends.push_back(i);
  }
  ends.push_back(text.size());

  size_t end = std::string::npos;
  for (auto it = ends.rbegin(); it != ends.rend() && end == std::string::npos; ++it) {
    if (files.FileExists(text.substr(0, *it))) end = *it;
  }
  for (size_t i = 0; i < ends.size() && end == std::string::npos; ++i) {
    if (EndsWithProgramExtension(text.substr(0, ends[i]))) end = ends[i];
  }
  for (auto it = ends.rbegin(); it != ends.rend() && end == std::string::npos; ++it) {
    if (files.FileExists(text.substr(0, *it) + ".exe")) end = *it;
  }
  if (end == std::string::npos) return text;
  std::string path = text.substr(0, end);
  if (path.find(' ') == std::string::npos) return text;
  return "\"" + path + "\"" + text.substr(end);
}

}  // namespace cdmenu
