/*
 * Frames each message as a record and passes it to the one output file held from Open to Close.
 * WriteLog drops messages unless logging is on, the number is positive and a file is held, so
 * g_bLog must be set before Open for the opening records to appear.
 */
#include "common/diagnostic_log.h"

#include "common/run_error.h"
#include "common/text.h"

namespace cdmenu {

std::string DiagnosticLog::GetTempFolder() { return system_.TempPath(kTempPathBufferChars); }

void DiagnosticLog::Open(bool replace, const std::string& given_path) {
  std::string path = given_path;
  if (path.empty()) {
    std::string folder = GetTempFolder();
    if (folder.empty()) throw RunError(kErrPathNotFound, "Path not found: no temporary folder");
    path = folder + "SETUP.LOG";
  }
  auto file = files_.OpenWrite(
      path, replace ? platform::WriteMode::kReplace : platform::WriteMode::kAppend);
  // Thrown before file_ and the number change, so a failed opening leaves both as they were.
  if (!file) throw RunError(kErrPathFileAccess, "Path/File access error: " + path);
  file_ = std::move(file);
  // Must precede the WriteLog calls below, which write nothing while the number is 0.
  g_nLogFileNumber = 1;  // the log is the first file the program opens
  WriteLog(kLogFirstRecord);
  WriteLog(kLogVersionRecord);
  WriteLog("g_nLogFileNumber=" + NumStr(static_cast<long long>(g_nLogFileNumber)));
}

void DiagnosticLog::WriteLog(const std::string& message) {
  if (!g_bLog || g_nLogFileNumber <= 0 || !file_) return;
  std::string record;
  // The 4 extra bytes are two quotes, CR and LF.
  record.reserve(message.size() + 4);
  record += '"';
  record += message;
  record += "\"\r\n";
  file_->Write(record.data(), record.size());
}

void DiagnosticLog::Close() {
  file_.reset();
  g_nLogFileNumber = 0;
}

}  // namespace cdmenu
