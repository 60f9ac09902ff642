// Access to the menu's elements by index, for the window's event handlers
// and its construction.
#pragma once

#include <cstdint>
#include <string>

#include "config/menu_records.h"
#include "forms/window_model.h"
#include "platform/pictures.h"

namespace cdmenu {

// The record of element `index`; an empty record when the section had no key
// line (or there is no such element).
const ButtonRecord& ButtonRecordOf(const MenuRecords& records, int16_t index);

// The Detect keys of picture `index` (`picture`) or button `index`; null
// when there is no such element.
const DetectKeys* DetectKeysOf(const MenuRecords& records, bool picture, int index);

// Loads the picture at `path` into `control`: an empty path clears the
// picture; a file that does not load leaves the picture as it was. Nothing
// happens for a null control or a control that refuses pictures.
void ShowPicture(platform::PictureLoader& pictures, forms::Control* control,
                 const std::string& path);

}  // namespace cdmenu
