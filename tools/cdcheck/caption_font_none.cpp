// The Windows build of cdcheck carries no font engine: it measures no
// caption and says so.
#include "caption_font.h"

namespace cdcheck {

std::vector<std::string> DefaultFontFolders() { return {}; }

std::unique_ptr<CaptionFont> OpenCaptionFont(const FontRequest& request,
                                             const std::vector<std::string>&,
                                             std::string* problem) {
  *problem = "this build of cdcheck has no font engine to measure " + request.face +
             " (the Linux build has)";
  return nullptr;
}

}  // namespace cdcheck
