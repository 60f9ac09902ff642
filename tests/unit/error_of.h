// The run-time error number an action raises; 0 when it raises none.
#pragma once

#include <functional>

#include "common/run_error.h"

namespace cdmenu::testing {

inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace cdmenu::testing
