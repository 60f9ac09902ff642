// Reads a configuration file line by line with the shared line rules: the
// opening log lines, trimming, skipping and comment cutting, and the file test
// of every usable line while logging is on. What a line means is up to the
// caller (master file, menu file).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/diagnostic_log.h"
#include "common/text_lines.h"
#include "platform/files.h"

namespace cdmenu {

class ConfigFileReader {
 public:
  ConfigFileReader(platform::FileSystem& files, DiagnosticLog& log, const std::string& app_root)
      : files_(files), log_(log), app_root_(app_root) {}

  // Replaces the first doubled backslash of `path` by one, logs
  // "Read ini file:" + path and "FileNumber=" + the file number, and opens the
  // file. True when it is open. On failure the reader stays closed and
  // *result (when given) says why: kNotFound for a missing file in an existing
  // folder, kFailed for anything else, a read error included. A file that
  // begins with a UTF-16 byte order mark is still opened (its lines are then
  // read as ANSI bytes), after the log line "!!!WARNING!!!" + path +
  // " is UTF-16 text: the program reads ANSI text only; save the file as ANSI.".
  bool Open(const std::string& path, platform::OpenResult* result = nullptr);

  // Makes Next log every usable line before its file test (the menu reader
  // does; the master reader logs its lines itself).
  void set_log_lines(bool on) { log_lines_ = on; }

  // Sees each usable line before it is logged, while logging is on.
  class LineHook {
   public:
    virtual ~LineHook() = default;
    // True when the caller tests the line itself (LogFileTest), once it
    // knows what the line names; Next then does not.
    virtual bool TestedLater(const std::string& line) = 0;
  };
  void set_line_hook(LineHook* hook) { hook_ = hook; }

  // The next usable line (trimmed, not ignorable, comment cut). While logging
  // is on, the line is then tested with LogFileTest, unless it is one that
  // is tested later. False at the end of the file, which closes the reader,
  // and on a closed reader; *line is then unchanged.
  bool Next(std::string* line);

  // Tests `line` with FileCheck in line mode and logs the result: line +
  // " file checking OK." or "!!!WARNING!!!" + line + " file checking ERROR.";
  // nothing for a line that names no file to test. Each file is opened for
  // the test once per Open (the buttons of a menu share their pictures); a
  // later line that names it is answered from that test.
  void LogFileTest(const std::string& line);

  // Closes the file; Next then returns false.
  void Close();

  bool is_open() const { return open_; }
  // The path after the backslash fix; empty before Open.
  const std::string& path() const { return path_; }
  // The run time's file number taken by Open: the lowest the log does not hold.
  int16_t file_number() const { return file_number_; }

 private:
  platform::FileSystem& files_;
  DiagnosticLog& log_;
  std::string app_root_;
  std::string path_;
  int16_t file_number_ = 0;
  bool log_lines_ = false;
  LineHook* hook_ = nullptr;
  bool open_ = false;
  TextLines lines_;
  std::map<std::string, int16_t> tested_;  // path -> what its test answered
};

}  // namespace cdmenu
