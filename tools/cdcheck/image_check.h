// Whether a file's bytes hold an image the menu window can show: BMP, GIF,
// JPEG, PNG or ICO, with a sound header, a size other than zero and all the
// data its header promises.
#pragma once

#include <string>

namespace cdcheck {

struct ImageCheck {
  bool ok = false;
  std::string format;  // "BMP", "GIF", "JPEG", "PNG", "ICO"; empty when unknown
  int width = 0;       // pixels (of the first image of an ICO)
  int height = 0;
  std::string problem;  // why it does not load; empty when ok
};

// Looks at the bytes only; changes nothing.
ImageCheck CheckImage(const std::string& bytes);

}  // namespace cdcheck
