// A window's system menu, as far as the close command needs it.
#pragma once

#include <cstdint>

#include "platform/shell.h"

namespace cdmenu::platform {

using MenuHandle = std::uintptr_t;  // 0 = none

constexpr uint32_t kScClose = 0xF060;  // the close command's identifier
constexpr uint32_t kMenuItemDisabled = 2;
constexpr uint32_t kMenuItemGrayed = 1;

class SystemMenu {
 public:
  virtual ~SystemMenu() = default;
  virtual bool IsWindow(WindowHandle window) = 0;
  // The window's system menu, without resetting it; 0 when it has none.
  virtual MenuHandle GetSystemMenu(WindowHandle window) = 0;
  // Reads the state bits of the item with the command identifier `id`;
  // false (state unchanged) when there is none.
  virtual bool GetItemState(MenuHandle menu, uint32_t id, uint32_t* state) = 0;
  // Gives the item with identifier `id` the identifier `new_id`.
  virtual bool SetItemId(MenuHandle menu, uint32_t id, uint32_t new_id) = 0;
  // Sets the state bits of the item with identifier `id`.
  virtual bool SetItemState(MenuHandle menu, uint32_t id, uint32_t state) = 0;
  // Redraws the title bar as active (WM_NCACTIVATE with True).
  virtual void RedrawCaption(WindowHandle window) = 0;
};

}  // namespace cdmenu::platform
