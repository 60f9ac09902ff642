// The diagnostic log SETUP.LOG in the temporary folder. Each message becomes
// one record: a double quote, the text unchanged, a double quote, CR LF.
// Every record reaches the file before WriteLog returns, and the file stays
// open for other readers and writers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/system.h"

namespace cdmenu {

// The first record of every opening: a line break alone, at which readers of
// an appended log part its runs.
inline constexpr char kLogFirstRecord[] = "\r\n";
// The record after it: the program's version.
inline constexpr char kLogVersionRecord[] = "autorun.exe version " CDMENU_VERSION;

class DiagnosticLog {
 public:
  static constexpr size_t kTempPathBufferChars = 128;

  DiagnosticLog(platform::FileSystem& files, platform::System& system)
      : files_(files), system_(system) {}

  // The temporary folder (ending in a backslash) as the system reports it
  // into a 128-character buffer; empty when it reports none or it does not fit.
  std::string GetTempFolder();

  // Opens the log (replacing or appending) and writes the opening records:
  // kLogFirstRecord, kLogVersionRecord, then "g_nLogFileNumber=" and the
  // file number. The log
  // is SETUP.LOG in the temporary folder, or `path` when one is given.
  // Raises RunError when the temporary folder is unknown or the file cannot
  // be opened; the log then stays closed.
  void Open(bool replace, const std::string& path = std::string());

  // Writes one record while logging is on and the file is open; otherwise
  // does nothing. Never reports an error.
  void WriteLog(const std::string& message);

  // Closes the file when it is open.
  void Close();

  bool g_bLog = false;
  int16_t g_nLogFileNumber = 0;

 private:
  platform::FileSystem& files_;
  platform::System& system_;
  std::unique_ptr<platform::OutputFile> file_;
};

}  // namespace cdmenu
