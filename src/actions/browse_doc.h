// Opening a document or web page with the program associated with its
// extension (Mod_BrowseDoc). A small probe file with that extension, written
// to the temporary folder, tells which program the shell would use; that
// program is then started with the document as its argument.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system.h"

namespace cdmenu {

inline constexpr int16_t kBrowseDocStarted = 0;
inline constexpr int16_t kBrowseDocNoProgram = -1;
inline constexpr int16_t kBrowseDocStartFailed = -2;

// The probe file's path: the temporary folder + "temphtm." + extension.
// Raises path-not-found (76) when the system reports no temporary folder.
std::string BrowseDocProbePath(platform::System& system, const std::string& extension);

// The document as one command-line argument: a text holding blanks is put in
// double quotes unless it is quoted already; other texts come back unchanged.
std::string QuotedDocument(const std::string& document);

// Writes the probe for `extension` (without the dot, e.g. "HTM"), asks the
// shell for the associated program and starts it with the verb "open", the
// (quoted) document as parameters and the normal show mode, owned by `owner`.
// Returns 0 when the program was started, -1 when no program is associated,
// -2 when the start failed. The probe is removed before returning, in every
// case. Raises path-not-found (76) when there is no temporary folder and
// path/file access (75) when the probe cannot be written or removed; nothing
// has been started then, except when only the removal failed.
int16_t BrowseDoc(platform::WindowHandle owner, const std::string& extension,
                  const std::string& document, platform::Shell& shell, platform::FileSystem& files,
                  platform::System& system);

}  // namespace cdmenu
