#include "win32/message_boxes.h"

namespace cdmenu::win32 {

// Shows the box in front of the owner if that is visible, else without owner but still task-modal.
int Win32MessageBoxes::Show(const std::string& text, uint32_t style, const std::string& title) {
  HWND owner = owner_ && IsWindowVisible(owner_) ? owner_ : nullptr;
  UINT flags = style | MB_SETFOREGROUND | (owner ? MB_APPLMODAL : MB_TASKMODAL);
  return MessageBoxA(owner, text.c_str(), title.c_str(), flags);
}

}  // namespace cdmenu::win32
