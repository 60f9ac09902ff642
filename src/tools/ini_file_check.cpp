/*
 * Reports on one configuration file by reading it whole, closing it, then testing its usable lines
 * one at a time with FileCheck. Results leave through context.append_line as they arise, and a
 * missing file also stops at a message box. Failures to open or read become report lines, and both
 * ways out end with the same closing block.
 */
#include "tools/ini_file_check.h"

#include <utility>

#include "common/file_check.h"
#include "common/run_error.h"
#include "common/text_lines.h"
#include "config/config_line.h"

namespace cdmenu {
namespace {

const std::string kOpenRule(47, '<');
const std::string kCloseRule(47, '>');

// A failed open of a missing file, error 53, gives "checkINIFile-(53) " and then the description.
std::string ErrorLine(const RunError& error) {
  return "checkINIFile-(" + std::to_string(error.number()) + ") " + error.description();
}

// Any result other than kNotFound is reported as an access error.
RunError OpenError(platform::OpenResult result) {
  if (result == platform::OpenResult::kNotFound)
    return RunError(kErrFileNotFound, "File not found");
  return RunError(kErrPathFileAccess, "Path/File access error");
}

// Reads what the file holds. A read error keeps the bytes read before it and
// is returned in *error.
std::string ReadAll(platform::InputFile& file, bool* error) {
  std::string data;
  char block[16384];
  for (;;) {
    // A negative count is a read error, zero is the end of the file, and a positive count may be
    // less than the block, so only that many bytes are appended.
    long long count = file.Read(block, sizeof block);
    if (count < 0) {
      *error = true;
      break;
    }
    if (count == 0) break;
    data.append(block, static_cast<size_t>(count));
  }
  return data;
}

void CheckLines(std::string text, const IniCheckContext& context) {
  TextLines lines(std::move(text));
  std::string raw, line;
  while (ReadRawLine(lines, &raw)) {
    if (!UsableLine(raw, &line)) continue;
    // 1 means present and -1 missing; other results leave the line out of the report.
    switch (FileCheck(line, kFileCheckLineMode, context.app_root, context.files)) {
      case 1:
        context.append_line("File checking OK->" + line);
        break;
      case -1: {
        const std::string warning =
            "!!!WARNING!!! File checking ERROR-> " + line + " does not exist!!!";
        // Goes into the report before the box opens, so the line is already there while the box
        // waits for its answer.
        context.append_line(warning);
        context.message_boxes.Show(warning, platform::kMbOkOnly, kIniCheckTitle);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

void checkINIFile(const std::string& path, const IniCheckContext& context) {
  // With root "C:\CD\", the path "C:\CD\makedisk\a.ini" is reported as "makedisk\a.ini". The
  // length test also keeps substr from throwing on a path shorter than the root.
  const std::string name =
      path.size() > context.app_root.size() ? path.substr(context.app_root.size()) : "";
  auto closing = [&] {
    context.append_line(kCloseRule);
    context.append_line("End of checking->" + name);
    context.append_line(kCloseRule);
  };
  context.append_line(kOpenRule);
  context.append_line("Checking->" + name);
  context.append_line(kOpenRule);

  platform::OpenResult result = platform::OpenResult::kFailed;
  std::unique_ptr<platform::InputFile> file = context.files.OpenRead(path, &result);
  if (!file) {
    // The open fails, and reading from a file that is not open fails in turn.
    context.append_line(ErrorLine(OpenError(result)));
    context.append_line("checkINIFile() has trouble in accessing this .ini file:" + name);
    context.append_line(ErrorLine(RunError(kErrBadFileNumber, "Bad file name or number")));
    closing();
    return;
  }
  bool read_error = false;
  std::string text = ReadAll(*file, &read_error);
  // Lets go of the file before the walk, which can wait at message boxes for as long as the user
  // likes.
  file.reset();
  CheckLines(std::move(text), context);
  // Comes after the results of the bytes that were read, which are checked in spite of the error.
  if (read_error) context.append_line(ErrorLine(RunError(kErrDeviceIo, "Device I/O error")));
  closing();
}

}  // namespace cdmenu
