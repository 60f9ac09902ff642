/*
 * Reads and changes the items of a window's system menu through user32. Items are found by command
 * id and not by position, so after SetItemId the later calls must use the new id. Handles are only
 * converted between the platform's types and the system's.
 */
#include "win32/system_menu.h"

#include <windows.h>

namespace cdmenu::win32 {
namespace {

HWND Window(platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }
HMENU Menu(platform::MenuHandle menu) { return reinterpret_cast<HMENU>(menu); }

// The mask names the one field that a call reads or writes; the others are left alone.
MENUITEMINFOA ItemInfo(UINT mask) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

}  // namespace

bool Win32SystemMenu::IsWindow(platform::WindowHandle window) {
  return ::IsWindow(Window(window)) != FALSE;
}

platform::MenuHandle Win32SystemMenu::GetSystemMenu(platform::WindowHandle window) {
  // FALSE asks for the window's own copy of the menu; TRUE would reset it to the default.
  return reinterpret_cast<platform::MenuHandle>(::GetSystemMenu(Window(window), FALSE));
}

bool Win32SystemMenu::GetItemState(platform::MenuHandle menu, uint32_t id, uint32_t* state) {
  MENUITEMINFOA info = ItemInfo(MIIM_STATE);
  if (!GetMenuItemInfoA(Menu(menu), id, FALSE, &info)) return false;
  *state = info.fState;
  return true;
}

bool Win32SystemMenu::SetItemId(platform::MenuHandle menu, uint32_t id, uint32_t new_id) {
  MENUITEMINFOA info = ItemInfo(MIIM_ID);
  info.wID = new_id;
  return SetMenuItemInfoA(Menu(menu), id, FALSE, &info) != FALSE;
}

bool Win32SystemMenu::SetItemState(platform::MenuHandle menu, uint32_t id, uint32_t state) {
  MENUITEMINFOA info = ItemInfo(MIIM_STATE);
  info.fState = state;
  return SetMenuItemInfoA(Menu(menu), id, FALSE, &info) != FALSE;
}

void Win32SystemMenu::RedrawCaption(platform::WindowHandle window) {
  // Draws the title bar as active without moving the focus.
  SendMessageA(Window(window), WM_NCACTIVATE, TRUE, 0);
}

}  // namespace cdmenu::win32
