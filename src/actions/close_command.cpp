/*
 * Switches the close item by swapping its identifier and then its state bits. The identifier also
 * tells the present state: a repeated call does not find `from` and returns done without a change.
 */
#include "actions/close_command.h"

namespace cdmenu {

int32_t SetCloseCommandState(platform::SystemMenu& menu, platform::WindowHandle window,
                             bool enable) {
  if (!menu.IsWindow(window)) return kCloseCommandNotWindow;
  platform::MenuHandle system_menu = menu.GetSystemMenu(window);
  const uint32_t from = enable ? kCloseCommandOffId : platform::kScClose;
  const uint32_t to = enable ? platform::kScClose : kCloseCommandOffId;
  uint32_t state = 0;
  if (system_menu == 0 || !menu.GetItemState(system_menu, from, &state)) return kCloseCommandDone;
  if (!menu.SetItemId(system_menu, from, to)) return kCloseCommandIdFailed;
  const uint32_t off_bits = platform::kMenuItemDisabled | platform::kMenuItemGrayed;
  state = enable ? (state & ~off_bits) : (state | off_bits);
  // The item is addressed by `to`, as it no longer answers to `from`.
  if (!menu.SetItemState(system_menu, to, state)) return kCloseCommandStateFailed;
  menu.RedrawCaption(window);
  return kCloseCommandDone;
}

}  // namespace cdmenu
