/*
 * Finds the program for a document by writing a small probe file, asking the shell what opens it,
 * and starting that program with the document. The probe has to be on disk while the shell is
 * asked, and it is removed whether that step returns or throws. Shell failures come back as result
 * codes, file failures as RunError.
 */
#include "actions/browse_doc.h"

#include "common/run_error.h"
#include "common/text.h"

namespace cdmenu {
namespace {

constexpr size_t kTempPathBufferChars = 261;  // the longest path the system reports, and its zero
constexpr char kProbeLine[] = "\"<HTML> <\\HTML>\"\r\n";
constexpr int kShowNormal = 1;

// The Windows shell calls report success as a value above 32; values up to 32 are error codes.
bool Started(std::intptr_t shell_result) { return shell_result > 32; }

// Creates or replaces the probe with its one line. On failure nothing of it
// is left behind and path/file access (75) is raised.
void WriteProbe(platform::FileSystem& files, const std::string& probe) {
  auto file = files.OpenWrite(probe, platform::WriteMode::kReplace);
  if (!file) throw RunError(kErrPathFileAccess, "Path/File access error: " + probe);
  // The size leaves out the literal's terminating zero.
  if (!file->Write(kProbeLine, sizeof kProbeLine - 1)) {
    // The file is let go before its removal, since Windows can refuse to delete a file that is
    // still open.
    file.reset();
    files.RemoveFile(probe);
    throw RunError(kErrPathFileAccess, "Path/File access error: " + probe);
  }
}

int16_t StartAssociatedProgram(platform::WindowHandle owner, const std::string& probe,
                               const std::string& document, platform::Shell& shell) {
  std::string program;
  if (!Started(shell.FindProgramFor(probe, &program))) return kBrowseDocNoProgram;
  std::intptr_t started =
      shell.Execute(owner, "open", Trim(program), QuotedDocument(document), kShowNormal);
  return Started(started) ? kBrowseDocStarted : kBrowseDocStartFailed;
}

}  // namespace

std::string BrowseDocProbePath(platform::System& system, const std::string& extension) {
  std::string folder = system.TempPath(kTempPathBufferChars);
  if (folder.empty()) throw RunError(kErrPathNotFound, "Path not found: no temporary folder");
  // Nothing is put in between, so the folder must end with its backslash.
  return folder + "temphtm." + extension;
}

std::string QuotedDocument(const std::string& document) {
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  bool quoted = document.size() >= 2 && document.front() == '"' && document.back() == '"';
  bool blanks = document.find_first_of(" \t") != std::string::npos;
  return blanks && !quoted ? "\"" + document + "\"" : document;
}

int16_t BrowseDoc(platform::WindowHandle owner, const std::string& extension,
                  const std::string& document, platform::Shell& shell, platform::FileSystem& files,
                  platform::System& system) {
  std::string probe = BrowseDocProbePath(system, extension);
  WriteProbe(files, probe);
  int16_t result;
  try {
    result = StartAssociatedProgram(owner, probe, document, shell);
  } catch (...) {
    // The result is ignored here so that the first error is the one passed on.
    files.RemoveFile(probe);
    throw;
  }
  if (!files.RemoveFile(probe)) {
    throw RunError(kErrPathFileAccess, "Path/File access error: " + probe);
  }
  return result;
}

}  // namespace cdmenu
