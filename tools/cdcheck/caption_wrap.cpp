#include "caption_wrap.h"

#include <algorithm>

namespace cdcheck {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

void AddLine(WrappedCaption& out, std::string_view line, const LineMeasure& measure) {
  out.lines.emplace_back(line);
  out.widest = std::max(out.widest, measure(line));
}

// Breaks one paragraph (no line breaks in it) between words.
void WrapParagraph(std::string_view text, int width, const LineMeasure& measure,
                   WrappedCaption& out) {
  int widest_word = 0;
  size_t start = 0;
  do {
    // Take words while the line, without its trailing blanks, fits.
    size_t end = start;
    size_t scan = start;
    while (scan < text.size()) {
      size_t word_end = scan;
      while (word_end < text.size() && IsBlank(text[word_end])) ++word_end;
      while (word_end < text.size() && !IsBlank(text[word_end])) ++word_end;
      if (measure(TrimEnd(text.substr(start, word_end - start))) > width) break;
      end = scan = word_end;
    }
    if (end == start) {
      // The first word does not fit: it takes the line alone.
      while (end < text.size() && IsBlank(text[end])) ++end;
      while (end < text.size() && !IsBlank(text[end])) ++end;
      std::string_view word = TrimEnd(text.substr(start, end - start));
      int word_width = measure(word);
      if (word_width > width && word_width > widest_word) {
        widest_word = word_width;
        out.widest_word = std::string(word);
      }
    }
    AddLine(out, TrimEnd(text.substr(start, end - start)), measure);
    // The blanks at a break belong to no line.
    start = end;
    while (start < text.size() && IsBlank(text[start])) ++start;
  } while (start < text.size());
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
  if (!text.empty()) {
    WrapParagraph(text, width, measure, out);
  } else {
    AddLine(out, text, measure);
  }
  return out;
}

}  // namespace cdcheck
