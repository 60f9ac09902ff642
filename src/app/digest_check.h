// Holding the file a click uses to the ActionSha256 pin of its button or
// picture, before anything of it is unpacked, opened or run.
#pragma once

#include <string>

#include "app/click_result.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace cdmenu {

// Holds `actual` (the SHA-256 of the file `name`, empty when it could not be
// read) to `pin_value`. True when the click may go on: no pin, or the
// digests match. Otherwise shows a message that names the file, ends
// `trace` with kRefusedDigest and the two digests, and returns false; the
// file is the caller's to delete.
bool DigestAllows(const std::string& pin_value, const std::string& name, const std::string& actual,
                  platform::MessageBoxes& boxes, ClickResult& trace);

// The same for the file `path` on the CD, read once here. A file that does
// not exist is let through, for the step that uses it to report missing.
bool CdFileDigestAllows(const std::string& pin_value, const std::string& path,
                        platform::FileSystem& files, platform::MessageBoxes& boxes,
                        ClickResult& trace);

}  // namespace cdmenu
