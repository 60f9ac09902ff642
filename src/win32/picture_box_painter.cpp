/*
 * Fills the whole box with the button face before drawing, so that colour shows around the picture
 * and through its clear parts.
 */
#include "win32/picture_box_painter.h"

#include "win32/picture_drawing.h"

namespace cdmenu::win32 {

void PaintPictureBox(HDC dc, SIZE size, const forms::Control& box, int dpi) {
  RECT area = {0, 0, size.cx, size.cy};
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (!box.picture()) return;
  SIZE drawn = PictureSizeAt(*box.picture(), dpi);
  DrawPicture(dc, *box.picture(), {0, 0, drawn.cx, drawn.cy}, PictureLook::kNormal, area);
}

}  // namespace cdmenu::win32
