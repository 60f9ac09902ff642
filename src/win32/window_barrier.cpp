#include "win32/window_barrier.h"

#include <string>

namespace cdmenu::win32 {
namespace {

DiagnosticLog* g_barrier_log = nullptr;

}  // namespace

void SetBarrierLog(DiagnosticLog* log) { g_barrier_log = log; }

void ReportUnexpectedError(const char* where, const char* what) noexcept {
  if (!g_barrier_log) return;
  try {
    g_barrier_log->WriteLog(std::string("Unexpected error in ") + where + ": " + what);
  } catch (...) {
    // nothing more can be done for the record
  }
}

}  // namespace cdmenu::win32
