// The log record of one click on a button or a picture: what it ran, opened,
// fetched or unpacked, and how it ended, written as one record
// "cmdButton_Click( 2):fetch URL, unpack ARCHIVE, run COMMAND -> started, mark written".
#pragma once

#include <string>
#include <vector>

#include "common/diagnostic_log.h"

namespace cdmenu {

class ClickTrace {
 public:
  // `handler` names the element: "cmdButton_Click", "picLogo_Click".
  ClickTrace(const std::string& handler, int index);

  // One thing the click did or tried: "run D:\Setup.exe", "open D:\a.pdf".
  void Step(const std::string& what) { steps_.push_back(what); }
  // How the click ended; the last call counts.
  void End(const std::string& how) { ending_ = how; }
  const std::string& ending() const { return ending_; }
  void MarkWritten() { marked_ = true; }
  // The installed mark was left unwritten because the program did not start.
  void MarkWithheld() { withheld_ = true; }

  std::string Record() const;
  void Write(DiagnosticLog& log) const { log.WriteLog(Record()); }

 private:
  std::string head_;
  std::vector<std::string> steps_;
  std::string ending_;
  bool marked_ = false;
  bool withheld_ = false;
};

}  // namespace cdmenu
