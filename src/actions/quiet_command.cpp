#include "actions/quiet_command.h"

#include "actions/program_command.h"
#include "common/text.h"

namespace cdmenu {
namespace {

// The program of a command line with its quotes: the quoted part when the
// line begins with a double quote, else the part before the first blank.
std::string ProgramOf(const std::string& line) {
  if (!line.empty() && line[0] == '"') {
    size_t close = line.find('"', 1);
    return close == std::string::npos ? line : line.substr(0, close + 1);
  }
  return line.substr(0, line.find(' '));
}

// The double-quoted package of an msiexec line, without its quotes.
std::string QuotedPackage(const std::string& line) {
  size_t open = line.find('"');
  if (open == std::string::npos) return {};
  size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

}  // namespace

std::string QuietCommandLine(const std::string& kind, const std::string& click_line,
                             const std::string& quiet_args, platform::FileSystem& files) {
  if (kind == "MSI") {
    std::string package = QuotedPackage(click_line);
    if (package.empty()) return {};
    return "msiexec.exe /i \"" + package + "\" /qn /norestart";
  }
  if (kind != "EXE") return {};
  std::string args = Trim(quiet_args);
  std::string program = ProgramOf(ProgramCommandLine(click_line, files));
  if (args.empty() || program.empty()) return {};
  return program + " " + args;
}

}  // namespace cdmenu
