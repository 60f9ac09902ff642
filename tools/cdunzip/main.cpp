// cdunzip ARCHIVE FOLDER: unpacks an archive the way the menu does (with its
// folders, replacing existing files) and prints every status, progress and
// error event on a line of its own. CD authors use it to try their archives.
// Exit status: 0 when every entry was written without a ZipError, 1 when the
// archive did not open, an entry failed or any ZipError was raised, 2 for a
// file-system failure or wrong arguments.
#include <cstdio>
#include <string>

#include "actions/zip_extraction.h"
#include "common/run_error.h"
#include "posix_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cdunzip ARCHIVE FOLDER\n");
    return 2;
  }
  cdunzip::PosixFileSystem files;
  cdmenu::ZipExtractionClass zip(files);
  zip.events.status = [](const std::string& text) { std::printf("%s\n", text.c_str()); };
  zip.events.Progress = [](int32_t percent, bool&) { std::printf("Progress %d%%\n", percent); };
  bool any_error = false;
  zip.events.ZipError = [&any_error](int32_t number, const std::string& text) {
    any_error = true;
    std::fflush(stdout);
    std::fprintf(stderr, "ZipError %d: %s\n", number, text.c_str());
  };
  int status = 0;
  try {
    if (!zip.OpenZip(argv[1]) || !zip.Extract(argv[2], true, true)) status = 1;
    zip.CloseZip();
    if (any_error) status = 1;
  } catch (const cdmenu::RunError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().c_str());
    status = 2;
  }
  std::fflush(stdout);
  return status;
}
