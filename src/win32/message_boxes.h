// Modal message boxes with the ANSI call.
#pragma once

#include <windows.h>

#include "platform/message_box.h"

namespace cdmenu::win32 {

class Win32MessageBoxes : public platform::MessageBoxes {
 public:
  // The owner window, when there is one to keep in front of.
  void set_owner(HWND owner) { owner_ = owner; }
  int Show(const std::string& text, uint32_t style, const std::string& title) override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace cdmenu::win32
