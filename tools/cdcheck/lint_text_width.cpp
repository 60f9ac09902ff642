/*
 * Collects the captions that matrix runs showed, each with the room for its text, and measures
 * them in their fonts. ShownCaptions takes the rows whose run ended in a menu and hands each to
 * AddRun, which makes one CaptionBox per caption to check. LintCaptionWidths drops repeated boxes,
 * asks CaptionFonts for the font and gives both to CaptionOverflow, which wraps the text and words
 * the warning. CaptionFonts remembers fonts and failed openings alike, so each face, size and
 * weight is tried once. Captions whose font fails are summed up in a single note.
 */
#include "lint_text_width.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <tuple>

#include "caption_wrap.h"

namespace cdcheck {
namespace {

// A picture button: the raised edge (2 pixels) and a margin (2 pixels at 96
// DPI) on each side of the caption; under a picture the caption keeps the
// margin to the bottom edge only.
constexpr int kButtonEdge = 2;
constexpr int kButtonMargin = 2;

// Stream output drops trailing zeros: 8 prints as "8" and 8.25 as "8.25", where std::to_string
// would give "8.250000". The text also forms part of the font key in CaptionFonts::Get.
std::string Points(double points) {
  std::ostringstream out;
  out << points;
  return out.str();
}

// A text of 61 bytes or more is cut to its first 57 and three dots, so at most 60 bytes stand
// between the quotes.
std::string Quoted(const std::string& text) {
  constexpr size_t kLongest = 60;
  if (text.size() <= kLongest) return "\"" + text + "\"";
  return "\"" + text.substr(0, kLongest - 3) + "...\"";
}

std::string FontName(const FontRequest& font) {
  return font.face + " " + Points(font.points) + " pt" + (font.bold ? " bold" : "");
}

// The line that sets the caption: the last Caption line of the section whose
// value ends with it (a tagged value ends with the text after its tag).
int CaptionLine(const ConfigFile& file, int section_line, const std::string& caption) {
  // The size test comes first so that the subtraction in compare cannot wrap below zero. A value
  // "[tag]Setup" matches the caption "Setup"; a later match replaces an earlier one, and with no
  // match the section head's line stands.
  for (const Section& section : file.sections) {
    if (section.line != section_line) continue;
    int line = section.line;
    for (const KeyLine& key : section.keys) {
      if (key.key != "Caption" || key.value.size() < caption.size()) continue;
      if (key.value.compare(key.value.size() - caption.size(), caption.size(), caption) == 0) {
        line = key.line;
      }
    }
    return line;
  }
  return section_line;
}

// "[Button_3]" becomes "Button_3": the text starts at index 1, so the position of "]" less one is
// its length. A head without an opening bracket comes back whole.
std::string SectionOf(const std::string& head) {
  return head.size() > 2 && head.front() == '[' ? head.substr(1, head.find(']') - 1) : head;
}

// Room for a label's text: the label less its border (a line when flat, a
// sunken edge of two pixels when three-dimensional).
void LabelRoom(const Element& element, CaptionBox* box) {
  // A label 100 px wide leaves 96 px inside a sunken edge and 98 px inside a flat one. A label
  // smaller than its border gets a room of 0, not a negative one.
  int border = element.border ? (element.flat ? 1 : 2) : 0;
  box->width = std::max(0, element.width - 2 * border);
  box->height = std::max(0, element.height - 2 * border);
}

void AddRun(const CdRun& run, const ConfigFile& file, std::vector<CaptionBox>* boxes) {
  // Found in a pass of its own, because the label beside the checkboxes may come before the last
  // checkbox in the element list.
  const Element* last_checkbox = nullptr;
  for (const Element& element : run.elements) {
    if (element.kind == "checkbox" && element.index > 0) last_checkbox = &element;
  }
  for (const Element& element : run.elements) {
    if (!element.shown || element.caption.empty()) continue;
    CaptionBox box;
    box.file = file.name;
    box.caption = element.caption;
    box.font = {element.font.name, element.font.size, element.font.bold};
    const Element* source = &element;
    if (element.kind == "label" && !element.section.empty()) {
      // A label that sizes itself grows to its caption.
      if (element.auto_size) continue;
      box.what = "label";
      LabelRoom(element, &box);
    } else if (element.kind == "button" && !element.section.empty()) {
      box.what = "button";
      // The edge and the margin count on both sides: a button 100 px wide leaves 100 - 2 * (2 + 2)
      // = 92 px. In height, 30 px leave 26 without a picture and 24 with one.
      box.width = std::max(0, element.width - 2 * (kButtonEdge + kButtonMargin));
      box.height = std::max(
          0, element.height - 2 * kButtonEdge - (element.picture.empty() ? 0 : kButtonMargin));
    } else if (element.control == "lblCheckbox" && last_checkbox) {
      // The label beside the checkboxes carries the caption of the last.
      box.what = "checkbox label";
      // The text and font come from the label, but the section and line in the warning must be the
      // checkbox's, where the caption is written.
      source = last_checkbox;
      LabelRoom(element, &box);
    } else {
      continue;
    }
    box.section = SectionOf(source->section);
    box.line = CaptionLine(file, source->section_line, element.caption);
    boxes->push_back(std::move(box));
  }
}

}  // namespace

std::optional<LintFinding> CaptionOverflow(const CaptionBox& box, const CaptionFont& font) {
  // The prefixes are taken out before measuring, while the messages quote the caption as it was
  // set.
  std::string shown = WithoutPrefixes(box.caption);
  LineMeasure measure = [&font](int x, std::string_view text) { return font.EndOf(x, text); };
  WrappedCaption wrapped = WrapCaption(shown, box.width, measure);
  int line_height = font.LineHeight();
  int lines = static_cast<int>(wrapped.lines.size());
  // Only whole lines count: 40 px with lines of 13 px hold 3. A font that reports no line height
  // gets as much room as it needs, which avoids a division by zero and leaves only the word width
  // to check.
  int room = line_height > 0 ? std::max(0, box.height) / line_height : lines;
  std::string head = "[" + box.section + "] caption " + Quoted(box.caption) + " does not fit its " +
                     box.what + ": ";
  std::string tail = " (" + FontName(box.font) + " at 96 DPI)";
  std::string message;
  // Tested first, because a word wider than the box is cut off however many lines the height would
  // hold.
  if (!wrapped.widest_word.empty()) {
    int word = font.TextWidth(wrapped.widest_word);
    message = "the word " + Quoted(wrapped.widest_word) + " is " + std::to_string(word) +
              " px wide, the " + box.what + " " + std::to_string(box.width) +
              " px: " + std::to_string(word - box.width) + " px cut off";
  } else if (lines > room && room == 0) {
    message = "a line is " + std::to_string(line_height) + " px high, the " + box.what + " " +
              std::to_string(box.height) + " px";
  } else if (lines > room && room == 1) {
    // With room for one line the useful figure is the missing width, so the whole caption is
    // measured unwrapped.
    int width = font.TextWidth(shown);
    message = "it is " + std::to_string(width) + " px wide in one line, the " + box.what + " " +
              std::to_string(box.width) +
              " px wide and one line high: " + std::to_string(width - box.width) + " px short";
  } else if (lines > room) {
    // Four lines of 13 px take 52 px; in a box 40 px high, which holds 3, that is 12 px short.
    message = "wrapped at " + std::to_string(box.width) + " px it takes " + std::to_string(lines) +
              " lines of " + std::to_string(line_height) + " px, the " + box.what + " holds " +
              std::to_string(room) + " (" + std::to_string(box.height) +
              " px high): " + std::to_string(lines * line_height - box.height) + " px short";
  } else {
    return std::nullopt;
  }
  return LintFinding{box.file, box.line, Severity::kWarning, head + message + tail};
}

// The pointer belongs to opened_ and stays valid while this object lives, since adding to a
// std::map does not move its entries. *problem is written only when the font could not be opened.
const CaptionFont* CaptionFonts::Get(const FontRequest& request, std::string* problem) {
  std::string key = request.face + "|" + Points(request.points) + (request.bold ? "|b" : "");
  auto found = opened_.find(key);
  if (found == opened_.end()) {
    Opened opened;
    opened.font = OpenCaptionFont(request, folders_, &opened.problem);
    found = opened_.emplace(key, std::move(opened)).first;
  }
  if (!found->second.font) *problem = found->second.problem;
  return found->second.font.get();
}

std::vector<CaptionBox> ShownCaptions(const CdFolder& cd, const std::vector<ConfigFile>& files,
                                      const std::vector<Matrix>& matrices) {
  // Both sides are put in canonical form, so two spellings of one host path meet. The pointers
  // lead into `files`, which must outlive the map.
  std::map<std::string, const ConfigFile*> by_path;  // host path -> the menu file
  for (const ConfigFile& file : files) {
    std::optional<std::string> path = cd.FindFile(file.name);
    if (!file.master && path) by_path[std::filesystem::weakly_canonical(*path).string()] = &file;
  }
  std::vector<CaptionBox> boxes;
  for (const Matrix& matrix : matrices) {
    for (const MatrixRow& row : matrix.rows) {
      const CdRun& run = row.run;
      if (run.ending != Ending::kMenu || run.menu_host_path.empty()) continue;
      auto file = by_path.find(std::filesystem::weakly_canonical(run.menu_host_path).string());
      if (file != by_path.end()) AddRun(run, *file->second, &boxes);
    }
  }
  return boxes;
}

void LintCaptionWidths(const std::vector<CaptionBox>& boxes, CaptionFonts& fonts,
                       LintContext& context) {
  // Many rows show the same caption, and one warning is enough. The size is part of the key, so
  // the same line with another width or height is measured again.
  std::set<std::tuple<std::string, int, std::string, std::string, double, bool, int, int>> seen;
  std::set<std::string> problems;
  std::string unchecked_file;
  for (const CaptionBox& box : boxes) {
    if (!seen.insert({box.file, box.line, box.caption, box.font.face, box.font.points,
                      box.font.bold, box.width, box.height})
             .second) {
      continue;
    }
    std::string problem;
    const CaptionFont* font = fonts.Get(box.font, &problem);
    if (!font) {
      // The closing note needs one file to stand at: that of the first caption whose font failed.
      // The set keeps each problem text once.
      if (problems.insert(problem).second && unchecked_file.empty()) unchecked_file = box.file;
      continue;
    }
    if (std::optional<LintFinding> finding = CaptionOverflow(box, *font)) {
      context.out->push_back(*finding);
    }
  }
  if (problems.empty()) return;
  std::string message = "caption widths not checked: ";
  bool first = true;
  for (const std::string& problem : problems) {
    message += (first ? "" : "; ") + problem;
    first = false;
  }
  context.Add(unchecked_file, 0, Severity::kNote, message);
}

}  // namespace cdcheck
