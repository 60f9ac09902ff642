// The menu configuration file: its sections, read into the records and the
// window's elements, and the choice of the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "common/diagnostic_log.h"
#include "common/registry_access.h"
#include "config/menu_target.h"
#include "config/read_outcome.h"
#include "platform/files.h"

namespace cdmenu {

struct MenuFileRead {
  ReadOutcome outcome = ReadOutcome::kRead;
  std::string path;    // the file as opened
  int16_t dialog = 0;  // kRead: the chosen dialog; kOtherSystem: the board's dialog
};

// Reads the menu file at `path` section by section into `target`, logging
// every usable line, then chooses the first dialog whose SupportOS names
// run.os and that fits the board (its model list, or its registry
// conditions). Ends with kCannotOpen when the file cannot be read,
// kSyntaxError on a section head of no known kind (the file is closed, what
// was read stays), kOtherSystem when a dialog for another system names the
// board's model, and kNoFittingDialog when no dialog fits. A step that raises
// a RunError (an element refused, a hive that is no number) is skipped, a
// key line whose number is out of range with the record "<line> is out of
// range: the line is ignored."; but
// a section head past the 32,767th of its kind raises RunError 6 (Overflow)
// out of the reader, its description naming the kind and the file; what was
// read stays. Shows nothing and ends nothing.
MenuFileRead ReadMenuFile(const std::string& path, MenuTarget target, platform::FileSystem& files,
                          RegistryAccess& registry, DiagnosticLog& log);

}  // namespace cdmenu
