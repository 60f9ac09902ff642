/*
 * Cuts the held text into lines in one forward pass; next_ moves past each terminator, so a final
 * CR yields no extra empty line.
 */
#include "common/text_lines.h"

namespace cdmenu {

bool TextLines::Next(std::string* line) {
  if (next_ >= text_.size()) return false;
  size_t end = text_.find('\r', next_);
  if (end == std::string::npos) end = text_.size();
  line->assign(text_, next_, end - next_);
  next_ = end;
  if (next_ < text_.size()) ++next_;  // the CR
  if (end < text_.size() && next_ < text_.size() && text_[next_] == '\n') ++next_;
  return true;
}

}  // namespace cdmenu
