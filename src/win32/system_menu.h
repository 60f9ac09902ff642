// The system menu services of user32.
#pragma once

#include "platform/system_menu.h"

namespace cdmenu::win32 {

// Holds no state, so the calls depend only on the handles passed in.
class Win32SystemMenu : public platform::SystemMenu {
 public:
  bool IsWindow(platform::WindowHandle window) override;
  platform::MenuHandle GetSystemMenu(platform::WindowHandle window) override;
  // False leaves *state unchanged.
  bool GetItemState(platform::MenuHandle menu, uint32_t id, uint32_t* state) override;
  bool SetItemId(platform::MenuHandle menu, uint32_t id, uint32_t new_id) override;
  // Replaces the item's whole state, so flags to be kept must be read with GetItemState first.
  bool SetItemState(platform::MenuHandle menu, uint32_t id, uint32_t state) override;
  void RedrawCaption(platform::WindowHandle window) override;
};

}  // namespace cdmenu::win32
