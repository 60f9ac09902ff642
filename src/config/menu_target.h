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

// What the start-up decides about the run, fixed once the start-up is over.
// The menu file's reading depends on the first four: the running OS code (for
// OS tags), the application root (ending in a backslash; paths in the file
// are relative to it), the OEM name that starts dialog captions and the
// board model (upper case) that chooses the dialog.
struct MenuRunContext {
  std::string os;        // g_strOS
  std::string app_root;  // g_strAppRoot
  std::string oem;       // g_strOEM
  std::string model;     // g_strModel
  // The rest is the start-up's own.
  std::string title;         // g_strSetupCDUtilityTitle: the title of the start-up's boxes
  bool model_known = false;  // g_bModelKnown: the model came from the registry or the probe
  int16_t chipset = 0;       // the chosen chipset's number; 0 without a master file
  std::string menu_file;     // g_strFinalINI: the menu file, as the start-up names it
  bool log_on = false;       // g_bLog: the diagnostic log is written
};

// The context of a reading outside the start-up (tools, tests); the
// start-up's own facts are left empty.
inline MenuRunContext ReadingContext(std::string os, std::string app_root, std::string oem,
                                     std::string model) {
  MenuRunContext run;
  run.os = std::move(os);
  run.app_root = std::move(app_root);
  run.oem = std::move(oem);
  run.model = std::move(model);
  return run;
}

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
