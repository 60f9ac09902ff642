// The file test of configuration lines and paths: does a text name a file,
// and can that file be opened for reading?
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace cdmenu {

// The text is a key=value line whose value is a file name relative to the
// application root.
constexpr int kFileCheckLineMode = 0;
// The text is a complete path, or a key=value line whose value is one.
constexpr int kFileCheckPathMode = -1;

// Tests the file named by `text` (trimmed first). Returns 1 when it opens for
// reading, -1 when it does not exist (its folder does), and 0 when the text
// names no file to test or the test fails otherwise (missing folder, access
// denied, a folder's name). Only names with a three-letter extension after the
// first "=" are tested; line mode also needs an "=". Texts holding the maker's
// web host name are never tested (0). An OS tag "[...]" in the file name is
// dropped before the test; in line mode `app_root` is put in front. Opens and
// closes the file only; never raises an error and writes no log.
int16_t FileCheck(const std::string& text, int mode, const std::string& app_root,
                  platform::FileSystem& files);

// The path FileCheck tests for `text`; empty when the text names no file to
// test.
std::string FileCheckPath(const std::string& text, int mode, const std::string& app_root);

// What FileCheck answers for a test of the path that gave `result`.
int16_t FileCheckAnswer(platform::OpenResult result);

}  // namespace cdmenu
