// Scaling and greying of 32-bit pictures, so that the menu's pictures can be
// stretched to a control or to the screen's DPI without the system's
// graphics library. The look is that of a high-quality bicubic scaler with
// half-pixel offsets and a flip-tiled picture around the edges.
//
// Pixels: rows top first, no padding between rows, 4 bytes a pixel in the
// order blue, green, red, alpha, the colours multiplied by the alpha
// (premultiplied), as PngPixels::bgra holds them.
#pragma once

#include <cstdint>

namespace cdmenu {

// Resamples the src_width x src_height picture at `src` into
// dst_width x dst_height at `dst` (which the caller sized
// dst_width*dst_height*4 bytes; `src` and `dst` do not overlap).
//
// The filter is separable: Catmull-Rom bicubic when enlarging; when
// shrinking, the same kernel widened by the shrink factor, so that every
// source pixel contributes (area-like, no aliasing). Pixel centres meet
// (output pixel x samples the source at (x + 0.5) * src/dst - 0.5) and the
// picture continues past its edges as its mirror image, so edges neither fade
// nor darken. The results stay premultiplied: alpha 0..255, each colour at
// most its alpha, rounded to nearest. A picture of one colour stays exactly
// that colour at any size.
//
// Same sizes: a plain copy. Does nothing (leaves `dst` unchanged) when any
// size is <= 0, or when either picture, or the picture scaled in one
// direction only (dst_width x src_height), would hold more than INT_MAX
// bytes. Besides `dst` it allocates the picture scaled in one direction and
// weight tables of a few tens of bytes per row and column of the two
// pictures; running short of memory throws std::bad_alloc before `dst` is
// written.
void ScalePixels(const uint8_t* src, int src_width, int src_height, uint8_t* dst, int dst_width,
                 int dst_height);

// The same pixels as ScalePixels, computed without the processor's vector
// instructions (which ScalePixels uses on x86 processors with SSE2).
void ScalePixelsPortable(const uint8_t* src, int src_width, int src_height, uint8_t* dst,
                         int dst_width, int dst_height);

// The greyed look of a disabled control's picture, applied in place: grey by
// luminance (0.15 R + 0.29 G + 0.06 B), pulled halfway towards white, at two
// thirds of the opacity. In straight (not premultiplied) terms, on the 0..1
// scale: c' = 0.15 R + 0.29 G + 0.06 B + 0.5, a' = 0.67 a; for premultiplied
// pixels this is c' = 0.67 (0.15 R + 0.29 G + 0.06 B + 0.5 A), a' = 0.67 A,
// rounded to nearest (so each colour stays at most its alpha). Does nothing
// when a size is <= 0 or the picture would hold more than INT_MAX bytes.
void GreyPixels(uint8_t* pixels, int width, int height);

}  // namespace cdmenu
