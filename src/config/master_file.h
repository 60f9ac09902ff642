// The master configuration file "autorun_64.ini": its header, its chipset
// sections and their keys, read into chipset records.
#pragma once

#include <string>

#include "common/diagnostic_log.h"
#include "config/chipset_record.h"
#include "config/read_outcome.h"
#include "config/section_keys.h"
#include "platform/files.h"

namespace cdmenu {

inline constexpr char kMasterFileName[] = "autorun_64.ini";
// The two first lines the reader takes as its file's header (exactly).
inline constexpr char kMasterFileHeader[] =
    "[Quentarbix motherboards Setup CD autorun utility ini file]";
inline constexpr char kMasterFileDebugHeader[] =
    "[Quentarbix motherboards Setup CD autorun utility ini file-DEBUG]";

struct MasterFileRead {
  ReadOutcome outcome = ReadOutcome::kRead;
  std::string path;     // the file as opened
  std::string caption;  // the header without its brackets; empty when it was no header of ours
};

// Reads the whole file at `path` into `records`, for the running OS code
// `os` and the application root `app_root` (README paths are under it),
// logging what it reads. Stops with kCannotOpen when the file cannot be
// read (nothing logged), kNotOurCd on a first line that is not the maker's
// header and kSyntaxError on a section head without "Chipset" (the file is
// closed then, the records keep what was read). A key line whose handling
// raises a RunError is logged and skipped; so is a chipset head past the
// 32,767th ("Autorun_ini_Read-Error_Handler:(6) Overflow: more than 32767
// Chipset sections"), whose key lines are then not read. Shows nothing and
// ends nothing.
MasterFileRead ReadMasterFile(const std::string& path, const std::string& os,
                              const std::string& app_root, ChipsetRecords& records,
                              platform::FileSystem& files, DiagnosticLog& log);

// The keys a chipset section takes, from the reader's own key table.
SectionKeys ChipsetSectionKeys();

}  // namespace cdmenu
