// Flicker-free drawing: everything is drawn into a memory bitmap first and
// copied onto the target in one go when the canvas ends.
#pragma once

#include <windows.h>

#include <memory>

#include "win32/handles.h"

namespace cdmenu::win32 {

class MemoryCanvas {
 public:
  // Covers the target's area from (0, 0) to `size`, in the same coordinates.
  MemoryCanvas(HDC target, SIZE size);
  ~MemoryCanvas();
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  // Where to draw: the memory bitmap, or the target itself when no bitmap
  // could be made.
  HDC dc() const { return memory_ ? memory_.get() : target_; }

 private:
  HDC target_;
  SIZE size_;
  UniqueBitmap bitmap_;
  UniqueMemoryDc memory_;
  std::unique_ptr<SelectedObject> selected_;  // the bitmap in memory_
};

}  // namespace cdmenu::win32
