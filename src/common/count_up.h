// Counting sections in a 16-bit signed counter as the run time does: the
// step past 32,767 is an overflow (error 6), never a wrap to a negative count.
#pragma once

#include <cstdint>
#include <string>

#include "common/run_error.h"

namespace cdmenu {

// Adds one to *counter. At 32,767 raises RunError 6 whose description is
// "Overflow: more than 32767 " + what, leaving *counter unchanged.
inline void CountUp(int16_t* counter, const std::string& what) {
  if (*counter == INT16_MAX) throw RunError(kErrOverflow, "Overflow: more than 32767 " + what);
  ++*counter;
}

}  // namespace cdmenu
