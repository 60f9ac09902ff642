// File associations of the native tests: the headless shell.
#pragma once

#include "common/text.h"
#include "headless/shell.h"

namespace cdmenu::testing {

using FakeShell = headless::Shell;
using headless::ShellStart;

}  // namespace cdmenu::testing
