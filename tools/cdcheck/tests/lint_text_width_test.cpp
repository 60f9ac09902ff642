// Captions that do not fit their element: the system's word wrap, the fonts
// measured through FreeType against what Wine's GDI gives, the warning of
// each kind of overflow, and a CD whose fonts cannot be found.
#include "lint_text_width.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "caption_wrap.h"
#include "lint.h"
#include "lint_test_cd.h"

namespace cdcheck {
namespace {

using test::TempCd;

// Every character 5 pixels wide, a blank 2.
int FiveEach(int x, std::string_view text) {
  // The sum goes on from x, the position where the text starts, so a caller can measure a line
  // piece by piece: "ab" from 0 ends at 10, and " cd" from 10 ends at 22, the same as "ab cd" in
  // one go.
  for (char c : text) x += c == ' ' ? 2 : 5;
  return x;
}

// One caption wrapped at one width. too_wide_word is the word that is wider than the whole width
// by itself, and empty when every word fits.
struct WrapCase {
  const char* name;
  const char* text;
  int width;
  std::vector<std::string> lines;
  const char* too_wide_word;
};

TEST(WrapCaption, BreaksBetweenWordsAsDrawTextDoes) {
  // With FiveEach "ab cd" is 10 + 2 + 10 = 22 wide, so 22 holds it and 21 breaks it: a line may
  // fill the width exactly. With its two closing blanks the text would be 26 wide, yet it stays on
  // one line at 22 and 23. An empty caption still gives one line, an empty one, not an empty list.
  const WrapCase cases[] = {
      {"fits", "ab cd", 22, {"ab cd"}, ""},
      {"one pixel short", "ab cd", 21, {"ab", "cd"}, ""},
      {"blanks at the break belong to no line", "ab   cd", 20, {"ab", "cd"}, ""},
      {"a long word takes a line alone", "ab cdefgh ij", 20, {"ab", "cdefgh", "ij"}, "cdefgh"},
      {"a long first word", "abcdefgh ij", 20, {"abcdefgh", "ij"}, "abcdefgh"},
      {"leading blanks stay", "  ab", 30, {"  ab"}, ""},
      {"closing blanks take no line", "ab cd  ", 22, {"ab cd"}, ""},
      {"closing blanks past the width", "ab cd  ", 23, {"ab cd"}, ""},
      {"empty", "", 10, {""}, ""},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedCaption wrapped = WrapCaption(c.text, c.width, FiveEach);
    EXPECT_EQ(wrapped.lines, c.lines);
    // The field is filled only by a word that exceeds the width, such as "cdefgh" with 30 pixels
    // in 20. In the cases where all words fit it has to stay empty, although some word is the
    // longest there too.
    EXPECT_EQ(wrapped.widest_word, c.too_wide_word);
  }
}

TEST(WrapCaption, MeasuresALongCaptionWordByWord) {
  // 50,000 words on one line of a label as wide as a number goes: each
  // word is measured once, not the line again for every word.
  std::string text;
  // The text ends in a blank, which belongs to no line. That is why the expected width below
  // counts one blank fewer than there are words.
  for (int i = 0; i < 50000; ++i) text += "ab ";
  // The limit is the largest int, so the wrap may not add anything to it: the sum would overflow.
  WrappedCaption wrapped = WrapCaption(text, std::numeric_limits<int>::max(), FiveEach);
  EXPECT_EQ(wrapped.lines.size(), 1u);
  // 50,000 words of 10 pixels and 49,999 blanks of 2 make 599,998.
  EXPECT_EQ(wrapped.widest, 50000 * 10 + 49999 * 2);
  // Two words need 22 pixels and the limit is 20, so every word gets a line of its own.
  EXPECT_EQ(WrapCaption(text, 20, FiveEach).lines.size(), 50000u);
}

TEST(WithoutPrefixes, DropsTheMnemonicMarks) {
  // A single mark goes and the letter after it stays, a doubled mark becomes one visible "&", and
  // a mark with nothing after it goes as well.
  EXPECT_EQ(WithoutPrefixes("&Install"), "Install");
  EXPECT_EQ(WithoutPrefixes("Tom && Jerry"), "Tom & Jerry");
  EXPECT_EQ(WithoutPrefixes("end&"), "end");
}

// Gives the font of a request from one collection that all tests in this program share. The
// collection is static, so it outlives the tests that hold a reference to one of its fonts.
const CaptionFont& Font(const FontRequest& request) {
  static CaptionFonts fonts(DefaultFontFolders());
  std::string problem;
  const CaptionFont* font = fonts.Get(request, &problem);
  // An exception rather than an ASSERT, which needs a function that returns void. GoogleTest
  // reports it as a failure of the running test, with the missing font file in its text.
  if (!font) throw std::runtime_error(problem + " (apt-get install fonts-wine)");
  return *font;
}

// Widths and line heights that GetTextExtentPoint32 and GetTextMetrics gave
// under Wine 8 for fonts made as the menu makes them, with Wine's own font
// files in the prefix.
struct MeasuredCase {
  FontRequest font;
  const char* text;
  int width, line_height;
};

TEST(CaptionFont, MeasuresAsWineDrawsTheFaces) {
  const char* inf = "INF files for the Q-series chipset.";
  // The sample has 35 characters, so bold at one pixel more each gives 152 + 35 = 187 and 190 + 35
  // = 225. MS Sans Serif comes in fixed sizes: 18 points still measures as 12 does, and 24 points
  // is exactly twice that, 460 by 40. Tahoma has a width and height of its own at 9 points. The
  // lower-case face name shows that case does not matter in the lookup.
  const MeasuredCase cases[] = {
      {{"MS Sans Serif", 8.25, false}, inf, 152, 13},
      {{"MS Sans Serif", 8.25, true}, inf, 187, 13},  // bold: a pixel wider each
      {{"MS Sans Serif", 9.75, false}, inf, 190, 16},
      {{"MS Sans Serif", 9.75, true}, inf, 225, 16},
      {{"MS Sans Serif", 12, false}, inf, 230, 20},
      {{"MS Sans Serif", 18, false}, inf, 230, 20},  // the largest size there is
      {{"MS Sans Serif", 24, false}, inf, 460, 40},  // that size doubled
      {{"ms sans serif", 6, false}, inf, 152, 13},   // the smallest size there is
      {{"Tahoma", 8.25, false}, "Hello World", 60, 13},
      {{"Tahoma", 8.25, true}, "Start this menu at every logon", 175, 13},
      {{"Tahoma", 9, false}, inf, 185, 14},
      {{"Tahoma", 12, true}, inf, 277, 19},
      {{"Tahoma", 18, false}, inf, 356, 29},
  };
  for (const MeasuredCase& c : cases) {
    // Size and weight are part of the trace because the same face and text occur in several cases.
    SCOPED_TRACE(c.font.face + " " + std::to_string(c.font.points) + (c.font.bold ? " bold" : ""));
    const CaptionFont& font = Font(c.font);
    EXPECT_EQ(font.TextWidth(c.text), c.width);
    EXPECT_EQ(font.LineHeight(), c.line_height);
  }
}

TEST(CaptionFont, ReadsAnsiTextInItsCodePage) {
  const CaptionFont& tahoma = Font({"Tahoma", 8.25, false});
  // The euro sign (0x80) and the e acute (0xE9) are glyphs of their own,
  // not the default glyph of an unknown character.
  EXPECT_NE(tahoma.TextWidth("\x80"), tahoma.TextWidth("\x81"));
  // The accent adds no width, so equal widths show that the byte found its letter. The same holds
  // for the bitmap font below.
  EXPECT_EQ(tahoma.TextWidth("\xE9"), tahoma.TextWidth("e"));
  const CaptionFont& sans = Font({"MS Sans Serif", 8.25, false});
  EXPECT_EQ(sans.TextWidth("\xE9"), sans.TextWidth("e"));
}

TEST(CaptionFont, TellsWhatIsMissing) {
  std::string problem;
  // Calls the opening function directly and not through Font(), which would search the default
  // folders and throw. Bold Tahoma is looked up as a file of its own, which the message names.
  EXPECT_EQ(OpenCaptionFont({"Tahoma", 8.25, true}, {"/nonexistent"}, &problem), nullptr);
  EXPECT_EQ(problem, "Tahoma (tahomabd.ttf) is not in /nonexistent");
  // The default folders are passed here, so the message is about the face itself and not about a
  // folder. The call replaces the text left in problem by the one before.
  EXPECT_EQ(OpenCaptionFont({"Comic Sans MS", 8.25, false}, DefaultFontFolders(), &problem),
            nullptr);
  EXPECT_EQ(problem, "no font file is known for the face Comic Sans MS");
}

// A label of the menu's label font, 9.75 points: "Drivers for the two
// on-board Gigabit Ethernet ports." is 297 px wide on one line.
CaptionBox Label() {
  // The room is filled to the pixel: 297 does not go into 200, so the caption takes two lines, and
  // two lines of 16 are just the 32 of the height. Any case below that takes a pixel of height
  // away therefore changes the result.
  CaptionBox box;
  box.file = "menu_64.ini";
  box.line = 12;
  box.section = "Label_2";
  box.what = "label";
  box.caption = "Drivers for the two on-board Gigabit Ethernet ports.";
  box.font = {"MS Sans Serif", 9.75, false};
  box.width = 200;
  box.height = 32;  // two lines
  return box;
}

// One change to the box of Label() and the exact warning it causes. change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct OverflowCase {
  const char* name;
  void (*change)(CaptionBox&);
  const char* message;  // empty: it fits
};

TEST(CaptionOverflow, OneChangeFromACaptionThatFits) {
  // The height decides how the caption is measured: 32 / 16 holds two lines and the text is
  // wrapped, 31 / 16 holds one and the text is measured unwrapped, 15 / 16 holds none. Unwrapped,
  // 297 in 200 is 97 short; bold adds a pixel for each of the 52 characters, and 349 in 330 is 19
  // short. A word wider than the element is reported ahead of the number of lines, which would not
  // fit a 40 pixel button either.
  const OverflowCase cases[] = {
      {"fits in two lines", [](CaptionBox&) {}, ""},
      {"a word more needs a third line",
       [](CaptionBox& b) {
         // Three lines need 48 pixels and 32 are there, so 16 are missing. The caption has 65
         // characters, and the message quotes the first 57 and three dots, 60 in all; the usual
         // caption of 52 is quoted whole.
         b.caption = "Drivers for the two on-board Gigabit Ethernet ports of the board.";
       },
       "[Label_2] caption \"Drivers for the two on-board Gigabit Ethernet ports of th...\" does "
       "not fit its label: wrapped at 200 px it takes 3 lines of 16 px, the label holds 2 (32 "
       "px high): 16 px short (MS Sans Serif 9.75 pt at 96 DPI)"},
      {"one line high, wide enough", [](CaptionBox& b) { b.height = 16, b.width = 330; }, ""},
      {"one line high, wide enough, but bold",
       [](CaptionBox& b) { b.height = 16, b.width = 330, b.font.bold = true; },
       "[Label_2] caption \"Drivers for the two on-board Gigabit Ethernet ports.\" does not fit "
       "its label: it is 349 px wide in one line, the label 330 px wide and one line high: "
       "19 px short (MS Sans Serif 9.75 pt bold at 96 DPI)"},
      {"a pixel lower holds one line", [](CaptionBox& b) { b.height = 31; },
       "[Label_2] caption \"Drivers for the two on-board Gigabit Ethernet ports.\" does not fit "
       "its label: it is 297 px wide in one line, the label 200 px wide and one line high: 97 "
       "px short (MS Sans Serif 9.75 pt at 96 DPI)"},
      {"one line high and wide enough", [](CaptionBox& b) { b.height = 16, b.width = 297; }, ""},
      {"one line high, a pixel narrower", [](CaptionBox& b) { b.height = 16, b.width = 296; },
       "[Label_2] caption \"Drivers for the two on-board Gigabit Ethernet ports.\" does not fit "
       "its label: it is 297 px wide in one line, the label 296 px wide and one line high: 1 px "
       "short (MS Sans Serif 9.75 pt at 96 DPI)"},
      {"lower than a line", [](CaptionBox& b) { b.height = 15, b.width = 400; },
       "[Label_2] caption \"Drivers for the two on-board Gigabit Ethernet ports.\" does not fit "
       "its label: a line is 16 px high, the label 15 px (MS Sans Serif 9.75 pt at 96 DPI)"},
      {"a word wider than the button",
       [](CaptionBox& b) { b.what = "button", b.section = "Button_1", b.width = 40; },
       "[Button_1] caption \"Drivers for the two on-board Gigabit Ethernet ports.\" does not fit "
       "its button: the word \"on-board\" is 55 px wide, the button 40 px: 15 px cut off (MS "
       "Sans Serif 9.75 pt at 96 DPI)"},
      {"the mnemonic mark takes no room",
       [](CaptionBox& b) { b.caption = "Drivers for the two on-board Gigabit &Ethernet ports."; },
       ""},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a fresh box, so the changes do not add up.
    CaptionBox box = Label();
    c.change(box);
    std::optional<LintFinding> finding = CaptionOverflow(box, Font(box.font));
    if (!*c.message) {
      // The message is read only when the expectation fails, and then there is a finding to read
      // it from.
      EXPECT_FALSE(finding) << finding->message;
      continue;
    }
    // ASSERT leaves the test here, since the lines below would read from an empty optional.
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->file, "menu_64.ini");
    EXPECT_EQ(finding->line, 12);
    EXPECT_EQ(finding->severity, Severity::kWarning);
    EXPECT_EQ(finding->message, c.message);
  }
}

TEST(LintCaptionWidths, WithoutTheFontsSaysOnceThatNothingWasMeasured) {
  TempCd cd;
  CdFolder folder(cd.root());
  std::vector<LintFinding> findings;
  LintContext context{folder, {}, &findings, {}};
  // The only folder searched is the empty CD, so the font file cannot be found even on a machine
  // that has it.
  CaptionFonts fonts({cd.root()});
  CaptionBox overflowing = Label();
  // 4 pixels are less than a line of 16, so this box would give a warning if it were measured.
  overflowing.height = 4;
  CaptionBox other = Label();
  // A line of its own, so that a note for each place would show up as a second finding.
  other.line = 20;
  LintCaptionWidths({overflowing, other, overflowing}, fonts, context);
  // Three boxes, one of them given twice, share one missing font and give a single note. It
  // carries the file of the menu but is no warning, as nothing is known to overflow.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].severity, Severity::kNote);
  EXPECT_EQ(findings[0].file, "menu_64.ini");
  EXPECT_EQ(findings[0].message,
            "caption widths not checked: MS Sans Serif (sserife.fon) is not in " + cd.root());
}

// The clean CD's menu with one change, linted whole: the warnings about
// captions.
std::vector<std::string> CaptionWarnings(const std::string& from, const std::string& to) {
  TempCd cd;
  for (const auto& [name, bytes] : test::CleanCdFiles()) cd.Write(name, bytes);
  std::string menu = cd.Read("menu_64.ini");
  // An empty from leaves the menu as it is, which gives the findings of the clean CD.
  if (!from.empty()) {
    size_t at = menu.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Without this check a text that is not in the menu would make replace throw. So the
    // expectation above reports it, and the unchanged menu is linted. Only the first occurrence is
    // replaced.
    if (at != std::string::npos) menu.replace(at, from.size(), to);
  }
  cd.Write("menu_64.ini", menu);
  std::vector<LintFinding> findings;
  LintCd(cd.root(), &findings);
  std::vector<std::string> found;
  for (const LintFinding& finding : findings) {
    // Picks findings by a word of their message, in lower case. A note such as "caption widths not
    // checked" passes too, so it would not go unnoticed in a test that expects an empty list.
    if (finding.message.find("caption") != std::string::npos) {
      found.push_back(FormatFinding(finding));
    }
  }
  return found;
}

int LineOf(const std::string& line) {
  std::string menu = test::CleanCdFiles().at("menu_64.ini");
  return static_cast<int>(std::count(menu.begin(), menu.begin() + menu.find(line), '\n')) + 1;
}

TEST(LintCd, WarnsAtTheCaptionLineOfALabelThatCutsItsText) {
  // The unchanged menu has no caption warning, so what the second call finds comes from the new
  // caption.
  EXPECT_EQ(CaptionWarnings("", ""), std::vector<std::string>{});
  // The label is 4000 x 270 twips (267 x 18 pixels), bold 9.75 points.
  int line = LineOf("Caption=Drivers\r\n");
  // At 96 DPI a pixel is 15 twips: 4000 / 15 rounds to 267 and 270 / 15 is 18, room for one line
  // of 16. The caption is measured unwrapped, and 296 - 267 = 29 are missing.
  EXPECT_EQ(CaptionWarnings("Caption=Drivers\r\n",
                            "Caption=Drivers, tools and documents for this board\r\n"),
            std::vector<std::string>{
                "menu_64.ini:" + std::to_string(line) +
                ": warning: [Label_1] caption \"Drivers, tools and documents for this board\" "
                "does not fit its label: it is 296 px wide in one line, the label 267 px wide "
                "and one line high: 29 px short (MS Sans Serif 9.75 pt bold at 96 DPI)"});
}

TEST(LintCd, LeavesALabelThatSizesItselfAlone) {
  // The same caption that is 29 pixels too wide in the test above; the added AutoSize line is the
  // only difference.
  EXPECT_EQ(CaptionWarnings("Caption=Drivers\r\n",
                            "Caption=Drivers, tools and documents for this board\r\n"
                            "AutoSize=1\r\n"),
            std::vector<std::string>{});
}

TEST(LintCd, TakesTheLabelsBorderFromItsRoom) {
  // 18 pixels high: a line of 16 fits, and inside a line border (flat) too,
  // but not inside the sunken edge of a three-dimensional border.
  int line = LineOf("Caption=Drivers\r\n");
  // The message names the room inside the border: the sunken edge takes 4 of the 18 pixels and
  // leaves 14 for a line of 16. The new line comes after the caption, so the line number of the
  // clean menu still holds.
  EXPECT_EQ(CaptionWarnings("Caption=Drivers\r\n", "Caption=Drivers\r\nBorderStyle=1\r\n"),
            std::vector<std::string>{"menu_64.ini:" + std::to_string(line) +
                                     ": warning: [Label_1] caption \"Drivers\" does not fit its "
                                     "label: a line is 16 px high, the label 14 px (MS Sans Serif "
                                     "9.75 pt bold at 96 DPI)"});
  // The flat border may take 2 pixels at most, or the line of 16 would no longer fit into 18.
  EXPECT_EQ(CaptionWarnings("Caption=Drivers\r\n",
                            "Caption=Drivers\r\nBorderStyle=1\r\nAppearance=0\r\n"),
            std::vector<std::string>{});
}

TEST(LintCd, WarnsAboutTheLabelBesideTheCheckboxes) {
  // The checkbox is 3000 x 285 twips; its label 200 twips narrower.
  int line = LineOf("Caption=Start at logon\r\n");
  // 3000 - 200 = 2800 twips are 187 pixels, and 252 - 187 = 65 are missing. The height of 285
  // twips is 19 pixels, one line of the 13 pixel Tahoma, so the text is not wrapped. The finding
  // names the checkbox section, though the room measured is that of its label.
  EXPECT_EQ(
      CaptionWarnings("Caption=Start at logon\r\n",
                      "Caption=Start this menu at every logon of every user\r\n"),
      std::vector<std::string>{
          "menu_64.ini:" + std::to_string(line) +
          ": warning: [Checkbox_1] caption \"Start this menu at every logon of every "
          "user\" does not fit its checkbox label: it is 252 px wide in one line, the checkbox "
          "label 187 px wide and one line high: 65 px short (Tahoma 8.25 pt bold at 96 "
          "DPI)"});
}

}  // namespace
}  // namespace cdcheck
