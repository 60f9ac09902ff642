// Key lines of a picture section of the menu file.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

// Applies one key line of the current picture section: image, look, tooltip
// and place go to the element picLogo(g_PictureIndex) ("PicFile" loads the
// image at once); whether it shows and what a click does go to
// g_PictureRecords(g_PictureIndex), created by the first line that stores
// into it, with condition keys in its Reg list at g_PictureRegSeq. Lines
// before the first picture section (g_PictureIndex 0) are dropped. An image
// that does not load, a value that does not convert, that the picture box
// refuses or that is tagged for another system leaves things unchanged.
void PictureSectionRead(MenuReaderState& state, const std::string& line);

}  // namespace cdmenu
