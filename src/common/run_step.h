// Running one step of a routine that goes on after a failed step: an error
// of the run time (RunError) that the step raises is caught, handed to the
// caller's handler when there is one, and the routine continues. Other
// exceptions pass through. The step and the handler are called in place, no
// copy or allocation is made.
#pragma once

#include <utility>

#include "common/run_error.h"

namespace cdmenu {

// Runs `step`. Returns true when it ran through, false when it raised a
// RunError; what the step changed before raising stays changed.
template <typename Step>
bool RunStep(Step&& step) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const RunError&) {
    return false;
  }
}

// Runs `step`; a RunError it raises goes to `on_error(const RunError&)`,
// which may itself raise. Returns true when the step ran through.
template <typename Step, typename OnError>
bool RunStep(Step&& step, OnError&& on_error) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const RunError& error) {
    std::forward<OnError>(on_error)(error);
    return false;
  }
}

}  // namespace cdmenu
