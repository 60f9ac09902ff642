/*
 * Paints a button into a MemoryCanvas in layers: frame, picture, caption, then focus rectangle.
 * The caption is measured first because its height decides how much room the picture gets.
 */
#include "win32/picture_button.h"

#include <string>

#include "win32/handles.h"
#include "win32/memory_canvas.h"
#include "win32/picture_drawing.h"
#include "win32/units.h"

namespace cdmenu::win32 {
namespace {

constexpr int kFrame = 2;   // the raised edge, as the system draws it at any DPI
constexpr int kMargin = 2;  // between the edge and the caption, at 96 DPI
constexpr UINT kCaptionFormat = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;

// Returns 0 when there is no caption or no width for one, which the painter takes as "draw no
// text".
int CaptionHeight(HDC dc, const std::string& caption, int width) {
  if (caption.empty() || width <= 0) return 0;
  RECT area = {0, 0, width, 0};
  return DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
                   kCaptionFormat | DT_CALCRECT);
}

void DrawCaption(HDC dc, const std::string& caption, RECT area, bool enabled) {
  int length = static_cast<int>(caption.size());
  if (enabled) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, caption.c_str(), length, &area, kCaptionFormat);
    return;
  }
  RECT raised = {area.left + 1, area.top + 1, area.right + 1, area.bottom + 1};
  SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
  DrawTextA(dc, caption.c_str(), length, &raised, kCaptionFormat);
  SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
  DrawTextA(dc, caption.c_str(), length, &area, kCaptionFormat);
}

}  // namespace

void PaintPictureButton(const DRAWITEMSTRUCT& item, const forms::Control& button, HFONT font,
                        int dpi) {
  SIZE size = {item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top};
  MemoryCanvas canvas(item.hDC, size);
  HDC dc = canvas.dc();
  bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // Either source can grey the button: the control's own state or the state the system passes in.
  bool enabled = button.enabled() && !(item.itemState & ODS_DISABLED);

  RECT face = {0, 0, size.cx, size.cy};
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  RECT inner = {kFrame, kFrame, size.cx - kFrame, size.cy - kFrame};
  // A pressed button's content moves down and right by a pixel.
  int shift = pressed ? 1 : 0;

  // Declared after the canvas, so it is destroyed first and the font leaves the context before the
  // canvas copies and frees it.
  SelectedObject selected_font(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  int old_mode = SetBkMode(dc, TRANSPARENT);
  const std::string& caption = button.caption();
  int margin = ScaleToDpi(kMargin, dpi);
  // At 96 DPI a button 100 pixels wide has 96 inside its frame and 92 for text.
  int text_width = inner.right - inner.left - 2 * margin;
  int text_height = CaptionHeight(dc, caption, text_width);
  const platform::Picture* picture = button.picture().get();

  if (picture) {
    // The picture centred in the room above the caption.
    SIZE drawn = PictureSizeAt(*picture, dpi);
    // For a button 60 high at 96 DPI with 13 pixels of text, the room is 56 - 15 = 41. A picture
    // 32 high then starts at 2 + 4 = 6, and the text at 58 - 2 - 13 = 43.
    int room = inner.bottom - inner.top - (text_height ? text_height + margin : 0);
    int left = inner.left + (inner.right - inner.left - drawn.cx) / 2 + shift;
    int top = inner.top + (room - drawn.cy) / 2 + shift;
    RECT target = {left, top, left + drawn.cx, top + drawn.cy};
    // A picture larger than its room gets a target beyond the edges; clipping to `inner` keeps it
    // off the frame.
    DrawPicture(dc, *picture, target, enabled ? PictureLook::kNormal : PictureLook::kGreyed, inner);
  }
  if (text_height) {
    // With a picture the caption sits at the bottom; alone it is centred vertically.
    int top = picture ? inner.bottom - margin - text_height
                      : inner.top + (inner.bottom - inner.top - text_height) / 2;
    RECT area = {inner.left + margin + shift, top + shift, inner.right - margin + shift,
                 top + text_height + shift};
    DrawCaption(dc, caption, area, enabled);
  }
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
    // Set again because a disabled caption leaves the shadow colour behind.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawFocusRect(dc, &focus);
  }
  SetBkMode(dc, old_mode);
}

}  // namespace cdmenu::win32
