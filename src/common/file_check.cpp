#include "common/file_check.h"

#include "common/text.h"

namespace cdmenu {
namespace {

// True when the text names a file to be tested in this mode.
bool NamesTestedFile(const std::string& text, int mode) {
  size_t equals = InStr(text, "=");
  size_t dot = InStrRev(text, ".");
  bool three_letter_extension = dot > 0 && dot + 3 == text.size();
  bool mode_fits = mode == kFileCheckPathMode || (mode == kFileCheckLineMode && equals > 0);
  return three_letter_extension && dot > equals && mode_fits;
}

// Drops the span from the first "[" to the first "]" when the "[" comes first.
std::string WithoutOsTag(const std::string& name) {
  size_t open = name.find('[');
  size_t close = name.find(']');
  if (open == std::string::npos || close == std::string::npos || open > close) return name;
  return name.substr(0, open) + name.substr(close + 1);
}

}  // namespace

std::string FileCheckPath(const std::string& text, int mode, const std::string& app_root) {
  std::string line = Trim(text);
  if (InStrI(line, CDMENU_WEB_HOST) > 0) return std::string();
  if (!NamesTestedFile(line, mode)) return std::string();
  std::string name = WithoutOsTag(line.substr(InStr(line, "=")));
  return mode == kFileCheckLineMode ? app_root + name : name;
}

int16_t FileCheckAnswer(platform::OpenResult result) {
  switch (result) {
    case platform::OpenResult::kOk:
      return 1;
    case platform::OpenResult::kNotFound:
      return -1;
    case platform::OpenResult::kFailed:
      break;
  }
  return 0;
}

int16_t FileCheck(const std::string& text, int mode, const std::string& app_root,
                  platform::FileSystem& files) {
  const std::string path = FileCheckPath(text, mode, app_root);
  return path.empty() ? 0 : FileCheckAnswer(files.TestOpenForRead(path));
}

}  // namespace cdmenu
