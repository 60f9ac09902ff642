// Switching a window's close command (title-bar button, Alt+F4 and the
// system menu's Close) off and on again (modCloseBtn).
#pragma once

#include <cstdint>

#include "platform/system_menu.h"

namespace cdmenu {

inline constexpr int32_t kCloseCommandDone = 0;
inline constexpr int32_t kCloseCommandNotWindow = -1;
inline constexpr int32_t kCloseCommandIdFailed = -2;
inline constexpr int32_t kCloseCommandStateFailed = -3;

// The identifier the close item carries while it is switched off, so that no
// close command reaches the window.
inline constexpr uint32_t kCloseCommandOffId = static_cast<uint32_t>(-10);

// Switching off gives the close item the identifier -10 and the disabled and
// grayed state; switching on gives it back 61536 and clears both. Returns 0
// when done, also when the item is not in the expected form (nothing is then
// changed); -1 when `window` is not a window; -2 when the identifier could
// not be changed; -3 when the state could not be set (the identifier is
// changed then). The title bar is redrawn after a change.
int32_t SetCloseCommandState(platform::SystemMenu& menu, platform::WindowHandle window,
                             bool enable);

}  // namespace cdmenu
