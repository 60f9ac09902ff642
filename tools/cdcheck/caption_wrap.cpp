#include "caption_wrap.h"

#include <algorithm>

namespace cdcheck {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The blanks from `from` on and the word after them; *end is where it ends.
std::string_view Word(std::string_view text, size_t from, size_t* end) {
  size_t at = from;
  while (at < text.size() && IsBlank(text[at])) ++at;
  while (at < text.size() && !IsBlank(text[at])) ++at;
  *end = at;
  return text.substr(from, at - from);
}

}  // namespace

std::string WithoutPrefixes(std::string_view caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      shown += caption[i];
    } else if (i + 1 < caption.size()) {
      shown += caption[++i];  // "&&" shows "&", "&x" an underlined x
    }
  }
  return shown;
}

WrappedCaption WrapCaption(std::string_view text, int width, const LineMeasure& measure) {
  WrappedCaption out;
  int widest_word = 0;
  size_t start = 0;
  do {
    // Take words, each with the blanks before it, while the line fits; the
    // blanks at the end of the text belong to no line.
    size_t end = start;
    int line_end = 0;
    while (end < text.size()) {
      size_t word_end = end;
      std::string_view word = Word(text, end, &word_end);
      if (TrimEnd(word).empty()) {
        end = word_end;
        break;
      }
      int x = measure(line_end, word);
      if (x > width && end > start) break;
      end = word_end;
      line_end = x;
      if (x > width) {
        // A first word wider than the line takes the line alone.
        std::string_view bare = word;
        while (!bare.empty() && IsBlank(bare.front())) bare.remove_prefix(1);
        if (x > widest_word) widest_word = x, out.widest_word = std::string(bare);
        break;
      }
    }
    out.lines.emplace_back(TrimEnd(text.substr(start, end - start)));
    out.widest = std::max(out.widest, line_end);
    // The blanks at a break belong to no line.
    start = end;
    while (start < text.size() && IsBlank(text[start])) ++start;
  } while (start < text.size());
  return out;
}

}  // namespace cdcheck
