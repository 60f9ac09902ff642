// The command line that installs an item without anyone at the screen, made
// from what a click on the item starts.
#pragma once

#include <string>

#include "platform/files.h"

namespace cdmenu {

// The unattended form of an item whose action kind is `kind` ("EXE", "MSI",
// "HTM", "DOC"), whose click starts `click_line` and whose QuietArgs is
// `quiet_args`:
// - EXE: the click's program, a blank, then `quiet_args` (blanks around it
//   dropped) in place of the click's own arguments. The program is found as
//   ProgramCommandLine finds it (a path with blanks comes back quoted; a
//   line the click left unquoted, as a picture's, is quoted the same way),
//   then taken as the quoted part of the line (all of it when the quote is
//   not closed) or the part before its first blank. Empty when `quiet_args`
//   is blank or the click starts nothing.
// - MSI: msiexec.exe /i "package" /qn /norestart, the package being the
//   quoted part of the click's msiexec line; `quiet_args` is not used. Empty
//   when the line quotes no package.
// - any other kind (documents, pages): empty, as they are never installed.
// Empty means the item has no quiet form. `files` is only asked which files
// exist.
std::string QuietCommandLine(const std::string& kind, const std::string& click_line,
                             const std::string& quiet_args, platform::FileSystem& files);

}  // namespace cdmenu
