// The physical lines of a text held in memory, read one after the other
// without the stream library: configuration files and the agreement text are
// read whole and then split here.
#pragma once

#include <cstddef>
#include <string>

namespace cdmenu {

class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(std::string text) : text_(std::move(text)) {}

  // The next line into *line, without its terminator. A line ends at CR or
  // CR LF; a lone LF is part of the text. A last line without a terminator is
  // still returned. False at the end of the text (*line is then unchanged).
  bool Next(std::string* line);

 private:
  std::string text_;
  size_t next_ = 0;
};

}  // namespace cdmenu
