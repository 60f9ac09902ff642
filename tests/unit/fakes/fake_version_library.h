// The version library of the native tests: the headless one.
#pragma once

#include "common/run_error.h"
#include "headless/version_library.h"

namespace cdmenu::testing {

using FakeVersionLibrary = headless::VersionLibrary;

}  // namespace cdmenu::testing
