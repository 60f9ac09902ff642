// The records of the menu configuration file, members of the main window.
// Each array is numbered from 1 in file order (element 0 is never filled);
// it reaches up to the last section of its kind that stored a key line, so
// it may end before its count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/button_record.h"
#include "config/checkbox_record.h"
#include "config/dialog_record.h"
#include "config/label_record.h"
#include "config/picture_record.h"

namespace cdmenu {

struct MenuRecords {
  // Counts: the sections of each kind read so far, and so the record (and
  // window element) that the current section's key lines fill.
  std::vector<DialogRecord> g_DialogRecords;
  int16_t g_DialogIndex = 0;

  std::vector<ButtonRecord> g_ButtonRecords;  // element N belongs to cmdButton(N)
  int16_t g_ButtonIndex = 0;

  std::vector<LabelRecord> g_LabelRecords;  // element N belongs to lblText(N)
  int16_t g_TextIndex = 0;

  std::vector<PictureRecord> g_PictureRecords;  // element N belongs to picLogo(N)
  int16_t g_PictureIndex = 0;

  std::vector<CheckboxRecord> g_CheckboxRecords;  // element N belongs to chkLabel(N)
  int16_t g_CheckboxIndex = 0;

  // The heads of the dialog, button and picture sections as the file writes
  // them ("Button_3" of "[Button_3]"): element N for the N-th section of its
  // kind (cmdButton(N), picLogo(N)). Every head has its name, also one
  // without key lines.
  std::vector<std::string> dialog_sections;
  std::vector<std::string> button_sections;
  std::vector<std::string> picture_sections;

  // The background image imgBK: shown, stretched to its size, and kept to the
  // right of the picture column.
  bool g_bBKImageEnabled = false;
  bool g_bBKImageStretch = false;
  bool g_bBKImageClipped = false;
};

}  // namespace cdmenu
