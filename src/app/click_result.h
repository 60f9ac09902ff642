// What a click on a button or a picture did: the steps it ran, opened,
// fetched or unpacked, how it ended and whether the installed mark was
// written. Its log record reads
// "cmdButton_Click( 2):fetch URL, unpack ARCHIVE, run COMMAND -> started, mark written";
// a program that was waited for adds its exit code ("started, exit code 0"),
// and an ActionType of no known kind is named ("no action (msi) -> nothing run").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cdmenu {

enum class ClickEnding {
  kNone,            // nothing was tried that could end well or badly
  kNothingRun,      // an ActionType of no known kind
  kStarted,         // the program started, or the document opened
  kNotStarted,      // the system did not start the program
  kNotFound,        // the program, archive or document is missing
  kDeclined,        // the user answered No (the storage manager's warning)
  kRefused,         // the user answered No to the Internet connection
  kCancelled,       // the user cancelled the download
  kFailedToFetch,   // the download failed; the detail says how
  kReadError,       // the archive could not be read from the CD
  kDiskFull,        // the archive's copy filled the disk
  kFailedToCopy,    // the archive could not be copied
  kFailedToUnpack,  // the archive could not be opened or unpacked; the detail says why
  kNoProgram,       // no program is associated with the document
  kFailedToOpen,    // the document could not be opened
  kFailed,          // a picture's action failed before it could say how
  kSimulated,       // the steps were only told (an unattended /simulate run)
  // The file the action uses is not the one ActionSha256 pins (or the pin is
  // no digest, or the file could not be read to check it): nothing of it ran.
  kRefusedDigest,
  // The program the action runs does not carry the signature ActionSigner
  // pins (or the pin is no thumbprint, or signatures cannot be checked).
  kRefusedSignature,
};

// "", "nothing run", "started", "not started", "not found", "declined",
// "refused", "cancelled", "failed to fetch", "read error", "disk full",
// "failed to copy", "failed to unpack", "no program associated",
// "failed to open", "failed", "simulated", "refused: digest", "refused: signature".
const char* ClickEndingText(ClickEnding ending);

class ClickResult {
 public:
  // `handler` names the element: "cmdButton_Click", "picLogo_Click".
  ClickResult(const std::string& handler, int index);

  // One thing the click did or tried: "run D:\Setup.exe", "open D:\a.pdf".
  void Step(const std::string& what) { steps_.push_back(what); }
  // How the click ended, with a detail shown in brackets; the last call counts.
  void End(ClickEnding ending, const std::string& detail = std::string()) {
    ending_ = ending;
    detail_ = detail;
  }
  // The command line the click ran (or, simulated, would run).
  void Ran(const std::string& command_line) { command_line_ = command_line; }
  // The program it ran was waited for and ended with `code`.
  void Exited(uint32_t code) { exit_code_ = code; }
  // The program it started (not waited for) runs as process `id`.
  void StartedProcess(uint32_t id) { process_id_ = id; }
  // The file the click looked for and did not find, when it is not the
  // item's ActionFile (the program inside an unpacked archive).
  void SetMissing(const std::string& path) { missing_ = path; }
  // The ActionType that runs nothing, named in the record.
  void NoActionFor(const std::string& kind) { unknown_kind_ = kind; }
  void MarkWritten() { marked_ = true; }
  // The installed mark was left unwritten because the program did not start.
  void MarkWithheld() { withheld_ = true; }

  ClickEnding ending() const { return ending_; }
  const std::string& detail() const { return detail_; }
  const std::string& missing() const { return missing_; }
  const std::vector<std::string>& steps() const { return steps_; }
  const std::string& command_line() const { return command_line_; }
  std::optional<uint32_t> exit_code() const { return exit_code_; }
  uint32_t process_id() const { return process_id_; }  // 0: no program left running
  bool mark_written() const { return marked_; }
  bool mark_withheld() const { return withheld_; }

  // The log record.
  std::string Record() const;

 private:
  std::string head_;
  std::vector<std::string> steps_;
  ClickEnding ending_ = ClickEnding::kNone;
  std::string detail_;
  std::string command_line_;
  std::optional<uint32_t> exit_code_;
  uint32_t process_id_ = 0;
  std::string missing_;
  std::string unknown_kind_;
  bool marked_ = false;
  bool withheld_ = false;
};

}  // namespace cdmenu
