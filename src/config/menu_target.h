// Where the menu file's section readers put what they read: the records,
// the window's elements and the pictures they load. The narrow target holds
// no application; what a reader needs of the run is in its run context.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "config/menu_records.h"
#include "config/menu_window.h"
#include "platform/pictures.h"

namespace cdmenu {

// What the reading depends on: the running OS code (for OS tags), the
// application root (ending in a backslash; paths in the file are relative to
// it), the OEM name that starts dialog captions and the board model (upper
// case) that chooses the dialog.
struct MenuRunContext {
  std::string os;
  std::string app_root;
  std::string oem;
  std::string model;
};

struct MenuTarget {
  MenuRunContext run;
  MenuRecords& records;
  MenuWindow& window;
  platform::PictureLoader& pictures;
};

// The reader's own state while it goes through a file: the target and the
// condition of the current section's Reg list that condition keys fill, per
// kind (each section head resets its kind's counter).
struct MenuReaderState {
  explicit MenuReaderState(MenuTarget t) : target(std::move(t)) {}
  MenuTarget target;
  int16_t g_DialogRegSeq = 0;
  int16_t g_ButtonRegSeq = 0;
  int16_t g_TextRegSeq = 0;
  int16_t g_PictureRegSeq = 0;
  int16_t g_CheckboxRegSeq = 0;
};

}  // namespace cdmenu
