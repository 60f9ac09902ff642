// Captions that do not fit their element: every caption the menu window
// shows (labels, picture buttons, the checkbox's label) laid out as the
// system lays it out at 96 DPI (caption_wrap.h) in its element's font
// (caption_font.h), against the room its element gives the text.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "caption_font.h"
#include "lint_cd_folder.h"
#include "lint_config_file.h"
#include "lint_finding.h"
#include "lint_rules.h"
#include "matrix.h"

namespace cdcheck {

// One caption on the window and the room for it.
struct CaptionBox {
  std::string file;     // the menu file, as the CD names it
  int line = 0;         // its Caption line (the section head when there is none)
  std::string section;  // "Label_3"
  std::string what;     // "label", "button", "checkbox label"
  std::string caption;  // as set, mnemonic prefixes included
  FontRequest font;
  int width = 0, height = 0;  // pixels at 96 DPI for the text, broken between words at the width
};

// The warning for `box` when its caption needs more lines than its height
// holds or has a word wider than its width; nothing when it fits.
std::optional<LintFinding> CaptionOverflow(const CaptionBox& box, const CaptionFont& font);

// The fonts opened so far, by face, size and weight, from `folders`.
class CaptionFonts {
 public:
  explicit CaptionFonts(std::vector<std::string> folders) : folders_(std::move(folders)) {}
  // The font of `request`, or nullptr with *problem set (caption_font.h).
  const CaptionFont* Get(const FontRequest& request, std::string* problem);

 private:
  struct Opened {
    std::unique_ptr<CaptionFont> font;
    std::string problem;
  };
  std::vector<std::string> folders_;
  std::map<std::string, Opened> opened_;
};

// The captions the rows of `matrices` show, for the menu files of `files`:
// labels that do not size themselves, picture buttons with a caption and
// the label beside the checkboxes.
std::vector<CaptionBox> ShownCaptions(const CdFolder& cd, const std::vector<ConfigFile>& files,
                                      const std::vector<Matrix>& matrices);

// A warning per caption of `boxes` that does not fit; when a font cannot be
// opened, one note (no error) that those captions were not checked.
void LintCaptionWidths(const std::vector<CaptionBox>& boxes, CaptionFonts& fonts,
                       LintContext& context);

}  // namespace cdcheck
