// A rule for the programs a headless system starts (System::on_start).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/files.h"

namespace cdmenu::headless {

// Starts every program whose file is there, with process ids counting up
// from `first_id`. A program named by a path (it holds a backslash) must
// exist in `files`, else the start raises file-not-found (53) as the system
// would; a bare name ("explorer.exe", "notepad") counts as present.
std::function<uint32_t(const std::string&)> StartExistingPrograms(platform::FileSystem& files,
                                                                  uint32_t first_id = 1000);

}  // namespace cdmenu::headless
