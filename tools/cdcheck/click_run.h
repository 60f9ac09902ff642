// What a click on a button or a picture would start: the program's own click
// runs against stand-ins that record instead of copying, fetching,
// unpacking or starting, and its steps give the answer.
#pragma once

#include <string>
#include <vector>

#include "cd_platform.h"
#include "config/button_record.h"
#include "config/menu_target.h"
#include "config/picture_record.h"
#include "forms/platform.h"

namespace cdcheck {

// True when `text` begins with `head`.
inline bool StartsWith(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// What a click on a button or picture would start, as the click ran it.
struct ClickTarget {
  std::string kind;           // "EXE", "HTM", "MSI", "DOC" or "" (a click runs nothing)
  std::string download_url;   // fetched first (remote ActionFile)
  std::string archive;        // copied (from the CD) or downloaded into the temporary folder
  std::string unpack_folder;  // where the archive is unpacked
  std::string command_line;   // the program started (after unpacking: the one inside)
  std::string document;       // opened with its associated program
  // The command line of an install without questions (QuietCommandLine);
  // empty when the item has no quiet form.
  std::string quiet_command_line;
  // The ActionSha256 the click holds its file to; empty when unpinned.
  std::string sha256;
  // The ActionSigner thumbprint the program must be signed with; empty when unpinned.
  std::string signer;
  // The files on the CD the click needs, as the program names them.
  std::vector<std::string> cd_files;
  // One line for people: "run D:\x.exe", "unpack ... run ...", "open ...".
  std::string Describe() const;
  // The quiet command line, or "none".
  std::string DescribeQuiet() const;
};

// Runs the click of button `index` (with a copy of `record`) for the run
// `facts` on `machine`, whose files, programs, documents and boxes are
// replaced by recording stand-ins for the click; the registry is the run's.
ClickTarget ButtonClickTarget(const cdmenu::ButtonRecord& record, int index,
                              const cdmenu::MenuRunContext& facts, cdmenu::forms::Platform& machine,
                              CdFiles& files);
ClickTarget PictureClickTarget(const cdmenu::PictureRecord& record, int index,
                               cdmenu::forms::Platform& machine, CdFiles& files);

}  // namespace cdcheck
