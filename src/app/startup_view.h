// What the start-up needs of the window it prepares: a small interface, so
// that the start-up runs the same with the menu window, with cdcheck's
// window model or with no window at all.
#pragma once

#include <string>

#include "app/owner_window.h"
#include "config/dialog_record.h"
#include "config/menu_records.h"
#include "config/menu_target.h"
#include "config/menu_window.h"

namespace cdmenu {

// Owner() is the window the chipset's readme opens over; Caption() titles
// the boxes that tell of a syntax error.
class StartupView : public OwnerWindow {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  // Shows or hides the "INI Checking" button (shown with the log on).
  virtual void ShowIniChecking(bool shown) = 0;
  // Shows the agreement in `path` and waits for the answer; true when it
  // was accepted. Raises RunError (75) when the file cannot be read.
  virtual bool AskAgreement(const std::string& path) = 0;
  // Hides the elements' templates (element 0 of each array).
  virtual void HideTemplates() = 0;
  // The elements the menu file's readers fill.
  virtual MenuWindow& Elements() = 0;
  // The chosen dialog's caption, icon, scale mode and size; then every
  // element of the menu, as the menu's decisions say; then the company line.
  virtual void ApplyDialog(const DialogRecord& dialog) = 0;
  virtual void BuildMenu(MenuRecords& records, const MenuRunContext& facts) = 0;
  virtual void PlaceCompanyLine() = 0;
};

}  // namespace cdmenu
