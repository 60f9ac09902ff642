/*
 * Selects a bitmap compatible with the target into a memory context and copies it across in the
 * destructor, so drawing reaches the target only when the canvas goes out of scope.
 */
#include "win32/memory_canvas.h"

namespace cdmenu::win32 {

MemoryCanvas::MemoryCanvas(HDC target, SIZE size) : target_(target), size_(size) {
  if (size.cx <= 0 || size.cy <= 0) return;
  bitmap_.reset(CreateCompatibleBitmap(target, size.cx, size.cy));
  if (!bitmap_) return;
  memory_.reset(CreateCompatibleDC(target));
  if (memory_) selected_ = std::make_unique<SelectedObject>(memory_.get(), bitmap_.get());
}

MemoryCanvas::~MemoryCanvas() {
  if (!memory_) return;
  BitBlt(target_, 0, 0, size_.cx, size_.cy, memory_.get(), 0, 0, SRCCOPY);
  selected_.reset();  // the bitmap leaves the memory context before either goes
}

}  // namespace cdmenu::win32
