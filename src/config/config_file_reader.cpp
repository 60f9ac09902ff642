#include "config/config_file_reader.h"

#include "common/file_check.h"
#include "common/text.h"
#include "config/config_line.h"

namespace cdmenu {

bool ConfigFileReader::Open(const std::string& path, platform::OpenResult* result) {
  Close();
  path_ = path;
  size_t doubled = path_.find("\\\\");
  if (doubled != std::string::npos) path_.erase(doubled, 1);
  log_.WriteLog("Read ini file:" + path_);
  file_number_ = log_.g_nLogFileNumber == 1 ? 2 : 1;
  log_.WriteLog("FileNumber=" + NumStr(static_cast<long long>(file_number_)));

  platform::OpenResult opened = platform::OpenResult::kFailed;
  std::unique_ptr<platform::InputFile> file = files_.OpenRead(path_, &opened);
  if (file && !Load(*file)) opened = platform::OpenResult::kFailed;
  if (result) *result = opened;
  open_ = file && opened == platform::OpenResult::kOk;
  return open_;
}

bool ConfigFileReader::Load(platform::InputFile& file) {
  std::string content;
  char block[4096];
  for (;;) {
    long long count = file.Read(block, sizeof block);
    if (count < 0) return false;
    if (count == 0) break;
    content.append(block, static_cast<size_t>(count));
  }
  lines_.clear();
  lines_.str(std::move(content));
  return true;
}

bool ConfigFileReader::Next(std::string* line) {
  std::string raw;
  std::string usable;
  while (open_ && ReadRawLine(lines_, &raw)) {
    if (!UsableLine(raw, &usable)) continue;
    if (log_lines_) log_.WriteLog(usable);
    if (log_.g_bLog) LogFileTest(usable);
    *line = std::move(usable);
    return true;
  }
  Close();
  return false;
}

void ConfigFileReader::LogFileTest(const std::string& line) {
  switch (FileCheck(line, kFileCheckLineMode, app_root_, files_)) {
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
  lines_.str(std::string());
  lines_.clear();
}

}  // namespace cdmenu
