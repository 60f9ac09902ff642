// Message boxes of the native tests: the headless ones, recorded and
// answered from a script (OK when the script is empty).
#pragma once

#include "headless/message_boxes.h"

namespace cdmenu::testing {

using FakeMessageBoxes = headless::MessageBoxes;
using headless::ShownMessage;

}  // namespace cdmenu::testing
