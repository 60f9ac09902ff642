// The menu apart from its window: the records read from the CD's
// configuration files, what the start-up decided about the run, and the
// dialog it chose. The start-up fills it; after that the facts stay fixed
// and only the elements' states change (a button's installed mark).
#pragma once

#include <cstdint>

#include "config/chipset_record.h"
#include "config/menu_records.h"
#include "config/menu_target.h"

namespace cdmenu {

class Menu : public ChipsetRecords, public MenuRecords {
 public:
  const MenuRunContext& facts() const { return facts_; }
  int16_t dialog() const { return dialog_; }

 private:
  friend class Startup;
  friend struct MenuTestAccess;  // tests that set the facts of a menu they fill themselves
  MenuRunContext facts_;
  int16_t dialog_ = 0;  // the chosen dialog; 0 while none is
};

}  // namespace cdmenu
