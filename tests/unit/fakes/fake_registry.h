// The registry of the native tests is the headless one (RefuseWrites stands
// for a user without administrator rights).
#pragma once

#include "headless/registry.h"

namespace cdmenu::testing {

using FakeRegistry = headless::Registry;

}  // namespace cdmenu::testing
