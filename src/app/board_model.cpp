/*
 * Starts a helper program and then polls the registry for its result, with waits that grow by one
 * second each time.
 */
#include "app/board_model.h"

#include <cstdint>

#include "common/maker.h"

namespace cdmenu {
namespace {

constexpr int kStartAttempts = 3;
constexpr int kModelReads = 5;
constexpr uint32_t kSecond = 1000;

// True when one of the attempts got a process id.
bool StartProbeProgram(platform::System& system) {
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
    // A process id of 0 counts as a failed attempt; an exception from the start is not caught and
    // ends the retries.
    if (system.StartProgram(kProbeProgram, platform::WindowMode::kMinimizedFocus) != 0) {
      return true;
    }
    system.Sleep(attempt * kSecond);
  }
  return false;
}

}  // namespace

bool ProbeModel(std::string* pps_Model, platform::System& system, RegistryAccess& registry,
                DiagnosticLog& log) {
  if (!StartProbeProgram(system)) {
    log.WriteLog("RegisterIt0 is failed!");
    return false;
  }
  for (int read = 1; read <= kModelReads; ++read) {
    *pps_Model = registry.GetRegString(kMakerKey, "MBModel");
    // If every read is empty, the waits add up to 1+2+3+4+5 = 15 seconds.
    if (pps_Model->empty()) system.Sleep(read * kSecond);
  }
  log.WriteLog("pps_Model=" + *pps_Model);
  return true;
}

}  // namespace cdmenu
