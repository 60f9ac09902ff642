// How the system lays a caption out in lines (DrawText with DT_WORDBREAK):
// mnemonic prefixes dropped and the text broken between words so that every
// line fits the width; a word wider than the width stays whole on a line of
// its own and is cut. A caption comes from one line of a configuration file,
// so it holds no line breaks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cdcheck {

// Where, in pixels from the start of its line, `text` ends when drawn from
// `x` in some font (a tab goes to the next tab stop after x).
using LineMeasure = std::function<int(int x, std::string_view text)>;

// The caption as it shows: "&&" gives "&", a single "&" (the mnemonic
// prefix) is dropped.
std::string WithoutPrefixes(std::string_view caption);

struct WrappedCaption {
  std::vector<std::string> lines;  // without the blanks at the breaks
  int widest = 0;                  // the widest line, in pixels
  std::string widest_word;         // the widest word that is wider than the width, if any
};

// The lines of `text` (prefixes already dropped) wrapped at `width` pixels.
// An empty text is one empty line. Measures each word once, so the time
// grows with the text's length alone.
WrappedCaption WrapCaption(std::string_view text, int width, const LineMeasure& measure);

}  // namespace cdcheck
