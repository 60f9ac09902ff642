// Key lines of the background image section of the menu file.
#pragma once

#include <string>

#include "config/menu_target.h"

namespace cdmenu {

// Applies one key line of a background image section (every such section of
// the file feeds the same settings): "Enabled", "Stretch" and "Clipped" set
// g_bBKImageEnabled, g_bBKImageStretch and g_bBKImageClipped by the switch
// rule; "ImageFile" loads root + value into imgBK at once. No value carries
// an OS tag. An image that does not load leaves imgBK's picture as it was;
// other lines change nothing.
void BKImageSectionRead(MenuReaderState& state, const std::string& line);

}  // namespace cdmenu
