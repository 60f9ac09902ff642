// The menu window as the menu file's readers see it, over a window model
// form that holds fomMain's controls (cmdButton, lblText, picLogo, chkLabel
// arrays with their templates at 0, the single lblCheckbox and imgBK).
#pragma once

#include <map>
#include <memory>

#include "config/menu_window.h"
#include "forms/window_model.h"

namespace cdmenu {

class FormMenuWindow : public MenuWindow {
 public:
  explicit FormMenuWindow(forms::Form& form) : form_(form) {}

  // Null when the form has no such control.
  MenuElement* Element(MenuControl control, int index) override;
  // The new element copies its template's look and is hidden; a missing
  // template leaves the new control as the model makes it (then hidden).
  // Raises RunError (380) when the element exists, leaving the form as it was.
  void AddElement(MenuControl control, int index) override;

 private:
  forms::Form& form_;
  // One element object per control reached so far.
  std::map<const forms::Control*, std::unique_ptr<MenuElement>> elements_;
};

}  // namespace cdmenu
