#include "config/config_file_reader.h"

#include "common/file_check.h"
#include "common/file_text.h"
#include "common/text.h"
#include "common/utf16_text.h"
#include "config/config_line.h"

namespace cdmenu {

bool ConfigFileReader::Open(const std::string& path, platform::OpenResult* result) {
  Close();
  tested_.clear();
  path_ = SingleBackslash(path);
  log_.WriteLog("Read ini file:" + path_);
  file_number_ = log_.g_nLogFileNumber == 1 ? 2 : 1;
  log_.WriteLog("FileNumber=" + NumStr(static_cast<long long>(file_number_)));

  std::string content;
  platform::OpenResult opened = ReadFileText(files_, path_, &content);
  if (result) *result = opened;
  open_ = opened == platform::OpenResult::kOk;
  if (open_ && IsUtf16Text(content)) {
    log_.WriteLog("!!!WARNING!!!" + path_ +
                  " is UTF-16 text: the program reads ANSI text only; save the file as ANSI.");
  }
  if (open_) lines_ = TextLines(std::move(content));
  return open_;
}

bool ConfigFileReader::Next(std::string* line) {
  std::string raw;
  std::string usable;
  while (open_ && ReadRawLine(lines_, &raw)) {
    if (!UsableLine(raw, &usable)) continue;
    // A line the hook will test later is still logged and returned; only the file test here is
    // left out.
    const bool later = log_.g_bLog && hook_ && hook_->TestedLater(usable);
    if (log_lines_) log_.WriteLog(usable);
    if (log_.g_bLog && !later) LogFileTest(usable);
    *line = std::move(usable);
    return true;
  }
  Close();
  return false;
}

void ConfigFileReader::LogFileTest(const std::string& line) {
  const std::string path = FileCheckPath(line, kFileCheckLineMode, app_root_);
  if (path.empty()) return;
  auto tested = tested_.find(path);
  if (tested == tested_.end()) {
    tested = tested_.emplace(path, FileCheckAnswer(files_.TestOpenForRead(path))).first;
  }
  switch (tested->second) {
    case 1:
      log_.WriteLog(line + " file checking OK.");
      break;
    case -1:
      log_.WriteLog("!!!WARNING!!!" + line + " file checking ERROR.");
      break;
    default:
      break;
  }
}

void ConfigFileReader::Close() {
  open_ = false;
  lines_ = TextLines();
}

}  // namespace cdmenu
