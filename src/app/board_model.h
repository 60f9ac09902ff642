// The board-model probe: starts the CD's probe program, which stores the
// board's model in the registry, and polls for the value it leaves there.
#pragma once

#include <string>

#include "common/diagnostic_log.h"
#include "common/registry_access.h"
#include "platform/system.h"

namespace cdmenu {

// The probe program, relative to the current folder (the CD root).
inline constexpr char kProbeProgram[] = "res\\SMBiosInfo.exe";

// Starts the probe program minimized (up to 3 attempts, waiting 1, 2 and 3 s
// after failed ones), then reads "MBModel" under HKLM "SOFTWARE\QUENTARBIX"
// 5 times, waiting n seconds after an empty read n. All waits go through
// system.Sleep.
// Returns true with *pps_Model set to the last value read (possibly empty),
// logging "pps_Model=" and the model. Returns false, logging
// "RegisterIt0 is failed!", when no attempt started the program; *pps_Model
// is then unchanged. A missing probe program raises file-not-found (53) from
// the start, also leaving *pps_Model unchanged.
bool ProbeModel(std::string* pps_Model, platform::System& system, RegistryAccess& registry,
                DiagnosticLog& log);

}  // namespace cdmenu
