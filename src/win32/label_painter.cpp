/*
 * Draws and measures label captions with the same format flags and the same fallback font, so that
 * a size from MeasureLabel fits what PaintLabel draws. Both take their flags from TextFormat; a
 * change made to only one of them would break that match.
 */
#include "win32/label_painter.h"

#include <string>

#include "win32/handles.h"

namespace cdmenu::win32 {
namespace {

using forms::Control;

// A label that sizes itself without word wrap grows sideways; every other
// label wraps its caption at its width.
UINT TextFormat(const Control& label) {
  // Without DT_NOPREFIX, an ampersand in the caption underlines the character after it instead of
  // being drawn.
  UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
  if (!label.auto_size() || label.word_wrap()) format |= DT_WORDBREAK;
  return format;
}

void DrawCaption(HDC dc, const std::string& caption, RECT area, UINT format, COLORREF colour) {
  SetTextColor(dc, colour);
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
}

}  // namespace

void PaintLabel(HDC dc, SIZE size, const Control& label, HFONT font,
                const BackgroundPainter& background) {
  RECT area = {0, 0, size.cx, size.cy};
  if (label.back_style() == forms::kBackTransparent && background) {
    background(dc, area);
  } else {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  }
  SelectedObject selected_font(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  int old_mode = SetBkMode(dc, TRANSPARENT);
  UINT format = TextFormat(label);
  if (label.enabled()) {
    DrawCaption(dc, label.caption(), area, format, GetSysColor(COLOR_BTNTEXT));
  } else {
    // The light copy lies one pixel down and right, and is drawn first so that the grey copy
    // covers it where they overlap.
    RECT raised = {area.left + 1, area.top + 1, area.right + 1, area.bottom + 1};
    DrawCaption(dc, label.caption(), raised, format, GetSysColor(COLOR_3DHILIGHT));
    DrawCaption(dc, label.caption(), area, format, GetSysColor(COLOR_3DSHADOW));
  }
  SetBkMode(dc, old_mode);
}

SIZE MeasureLabel(const Control& label, HFONT font, int width) {
  WindowDc screen;
  HDC dc = screen.get();
  SelectedObject selected_font(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  UINT format = TextFormat(label) | DT_CALCRECT;
  // DT_CALCRECT needs a width to wrap at, so zero or less becomes 1.
  RECT area = {0, 0, width > 0 ? width : 1, 0};
  const std::string& caption = label.caption();
  int height = DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
  if (caption.empty()) {
    // An empty caption still takes one line.
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    height = metrics.tmHeight;
    area.right = 0;
  }
  // A wrapping label keeps the width it was given: with 120 asked and 80 used, it returns 120,
  // while a label without wrapping returns 80.
  LONG cx = (format & DT_WORDBREAK) ? width : area.right - area.left;
  return {cx, height};
}

}  // namespace cdmenu::win32
