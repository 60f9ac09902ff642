// Bitmaps and icons that the system loaded, turned into 32-bit premultiplied
// blue-green-red-alpha pixels (rows top first), so that GDI+ can draw them
// without decoding the file again through its own codecs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "win32/handles.h"

namespace cdmenu::win32 {

// A 32-bit bitmap of width x height whose pixels lie at *bits, rows top
// first, as the pixels here; nullptr (and *bits unchanged) on failure.
UniqueBitmap NewPixelBitmap(int width, int height, uint8_t** bits);

// The pixels of `bitmap` (width x height), all opaque; empty on failure.
std::vector<uint8_t> OpaquePixelsOf(HBITMAP bitmap, int width, int height);

// The pixels of `icon` drawn at width x height, its mask or alpha channel
// becoming the pixels' alpha; empty on failure.
std::vector<uint8_t> PixelsOfIcon(HICON icon, int width, int height);

}  // namespace cdmenu::win32
