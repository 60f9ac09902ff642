// The barrier at the top of every window procedure: an exception that a
// handler lets out must not unwind through the system's code, which would
// end the program without a word. It is written to the diagnostic log and
// the message is then handled as if nobody had wanted it; the program goes on.
#pragma once

#include <windows.h>

#include <exception>
#include <utility>

#include "common/diagnostic_log.h"

namespace cdmenu::win32 {

// Where the barrier writes what it caught; null (the start) writes nowhere.
// The log must outlive every window.
void SetBarrierLog(DiagnosticLog* log);

// Writes "Unexpected error in " + where + ": " + what to the barrier's log.
void ReportUnexpectedError(const char* where, const char* what) noexcept;

// Returns handle(); when it raises, reports the exception and returns
// unhandled() instead (the default procedure of the window).
template <typename Handle, typename Unhandled>
LRESULT WindowBarrier(const char* where, Handle&& handle, Unhandled&& unhandled) noexcept {
  try {
    return std::forward<Handle>(handle)();
  } catch (const std::exception& error) {
    ReportUnexpectedError(where, error.what());
  } catch (...) {
    ReportUnexpectedError(where, "unknown exception");
  }
  try {
    return std::forward<Unhandled>(unhandled)();
  } catch (...) {
    return 0;
  }
}

}  // namespace cdmenu::win32
