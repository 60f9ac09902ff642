// Unicode files of the native tests: the headless ones.
#pragma once

#include "headless/unicode_files.h"

namespace cdmenu::testing {

using FakeUnicodeFiles = headless::UnicodeFiles;

}  // namespace cdmenu::testing
