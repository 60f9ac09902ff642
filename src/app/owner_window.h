// The window that the menu's actions show their boxes and documents over:
// all a click needs of the menu window.
#pragma once

#include <string>

#include "platform/shell.h"

namespace cdmenu {

class OwnerWindow {
 public:
  virtual ~OwnerWindow() = default;
  // The window's handle; 0 when there is none.
  virtual platform::WindowHandle Owner() = 0;
  // The window's caption: the title of the boxes that have no title of their own.
  virtual std::string Caption() = 0;
};

// No window: boxes and documents have no owner, and no caption.
class NoOwnerWindow : public OwnerWindow {
 public:
  platform::WindowHandle Owner() override { return 0; }
  std::string Caption() override { return std::string(); }
};

}  // namespace cdmenu
