// The system menu of a headless machine's one window (0x777, the handle of
// its progress windows too) with its Close item.
#pragma once

#include <cstdint>
#include <set>

#include "platform/system_menu.h"

namespace cdmenu::headless {

class SystemMenu : public platform::SystemMenu {
 public:
  std::set<platform::WindowHandle> windows{0x777};
  bool has_menu = true;
  uint32_t item_id = platform::kScClose;
  uint32_t item_state = 0;
  int redraws = 0;

  bool IsWindow(platform::WindowHandle window) override { return windows.count(window) > 0; }
  platform::MenuHandle GetSystemMenu(platform::WindowHandle) override { return has_menu ? 5 : 0; }
  bool GetItemState(platform::MenuHandle, uint32_t id, uint32_t* state) override {
    if (id != item_id) return false;
    *state = item_state;
    return true;
  }
  bool SetItemId(platform::MenuHandle, uint32_t id, uint32_t new_id) override {
    if (id != item_id) return false;
    item_id = new_id;
    return true;
  }
  bool SetItemState(platform::MenuHandle, uint32_t id, uint32_t state) override {
    if (id != item_id) return false;
    item_state = state;
    return true;
  }
  void RedrawCaption(platform::WindowHandle) override { ++redraws; }
};

}  // namespace cdmenu::headless
