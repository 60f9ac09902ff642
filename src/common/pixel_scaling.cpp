#include "common/pixel_scaling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace cdmenu {
namespace {

constexpr int kWeightBits = 14;
constexpr int32_t kWeightOne = 1 << kWeightBits;
constexpr int32_t kWeightHalf = 1 << (kWeightBits - 1);
constexpr double kKernelRadius = 2.0;

// Catmull-Rom (the Keys cubic with a = -0.5, Mitchell-Netravali B = 0,
// C = 0.5). Chosen over Mitchell-Netravali (B = C = 1/3) because it
// interpolates: an enlarged picture passes through the original pixel values
// and keeps edges and text as crisp as the system's high-quality bicubic
// mode does, where Mitchell-Netravali visibly softens small button images.
// Its slight ringing next to hard edges is clamped after each pass.
double Kernel(double x) {
  x = std::fabs(x);
  if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
  if (x < 2.0) return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
  return 0.0;
}

// Where source index i (any integer) lands in a picture of n pixels that is
// continued past its edges by its mirror images (…, n-1, …, 1, 0 | 0, 1, …,
// n-1 | n-1, …, 0, 0, …).
int Mirror(long long i, int n) {
  long long period = 2LL * n;
  long long m = i % period;
  if (m < 0) m += period;
  return static_cast<int>(m < n ? m : period - 1 - m);
}

// The weights of one axis: output pixel j takes source pixels
// first[j] .. first[j] + count[j] - 1 with weights weights[offset[j] + k],
// in units of 1 / kWeightOne, summing to exactly kWeightOne.
struct AxisWeights {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<size_t> offset;
  std::vector<int32_t> weights;
};

AxisWeights MakeAxisWeights(int src_size, int dst_size) {
  AxisWeights axis;
  axis.first.resize(dst_size);
  axis.count.resize(dst_size);
  axis.offset.resize(dst_size);

  const double scale = static_cast<double>(src_size) / dst_size;
  const double stretch = std::max(scale, 1.0);  // kernel widening when shrinking
  const double support = kKernelRadius * stretch;

  std::vector<double> sum(src_size, 0.0);  // per source pixel, after mirroring
  for (int j = 0; j < dst_size; ++j) {
    const double centre = (j + 0.5) * scale - 0.5;
    const long long from = static_cast<long long>(std::floor(centre - support));
    const long long to = static_cast<long long>(std::ceil(centre + support));
    int lo = src_size, hi = -1;
    double total = 0.0;
    for (long long i = from; i <= to; ++i) {
      const double w = Kernel((static_cast<double>(i) - centre) / stretch);
      if (w == 0.0) continue;
      const int m = Mirror(i, src_size);
      sum[m] += w;
      total += w;
      lo = std::min(lo, m);
      hi = std::max(hi, m);
    }

    // Fixed point by rounding the running sum, so the weights add up to
    // exactly kWeightOne and each is within one unit of its exact value.
    const size_t start = axis.weights.size();
    double running = 0.0;
    int32_t previous = 0;
    for (int m = lo; m <= hi; ++m) {
      running += sum[m];
      sum[m] = 0.0;
      const int32_t upto =
          m == hi ? kWeightOne : static_cast<int32_t>(std::lround(running / total * kWeightOne));
      axis.weights.push_back(upto - previous);
      previous = upto;
    }
    // Leave out zero weights at both ends (e.g. where the centre falls on a
    // source pixel, as in integer enlargements).
    size_t begin = start, end = axis.weights.size();
    while (end - begin > 1 && axis.weights[begin] == 0) ++begin;
    while (end - begin > 1 && axis.weights[end - 1] == 0) --end;
    axis.weights.erase(axis.weights.begin() + static_cast<std::ptrdiff_t>(end), axis.weights.end());
    axis.weights.erase(axis.weights.begin() + static_cast<std::ptrdiff_t>(start),
                       axis.weights.begin() + static_cast<std::ptrdiff_t>(begin));
    axis.first[j] = lo + static_cast<int>(begin - start);
    axis.count[j] = static_cast<int>(end - begin);
    axis.offset[j] = start;
  }
  return axis;
}

// Forced inline: the release build optimises for size and would otherwise
// call these for every channel of every pixel.
#define CDMENU_PIXEL_INLINE inline __attribute__((always_inline))

// One channel from an accumulator in units of 1 / kWeightOne, rounded to
// nearest and held to 0..limit.
CDMENU_PIXEL_INLINE uint8_t Settle(int32_t acc, int32_t limit) {
  const int32_t v = acc <= 0 ? 0 : (acc + kWeightHalf) >> kWeightBits;
  return static_cast<uint8_t>(v < limit ? v : limit);
}

// One output pixel: the sum of `count` source pixels, `stride` bytes apart
// from `p` on, with weights w[0 .. count-1], stored premultiplied (alpha
// 0..255, each colour at most the alpha).
CDMENU_PIXEL_INLINE void FilterPixel(const uint8_t* p, size_t stride, const int32_t* w, int count,
                                     uint8_t* out) {
  int32_t b = 0, g = 0, r = 0, a = 0;
  for (; count > 0; --count, p += stride, ++w) {
    b += *w * p[0];
    g += *w * p[1];
    r += *w * p[2];
    a += *w * p[3];
  }
  const uint8_t alpha = Settle(a, 255);
  out[0] = Settle(b, alpha);
  out[1] = Settle(g, alpha);
  out[2] = Settle(r, alpha);
  out[3] = alpha;
}

// Each row of the width x height picture at `src` resampled to dst_width.
void ScaleRows(const uint8_t* src, int width, int height, uint8_t* dst, int dst_width,
               const AxisWeights& axis) {
  // Local copies: stores through uint8_t pointers could otherwise change the
  // tables as far as the compiler knows, and it would read them again.
  const int* const first = axis.first.data();
  const int* const count = axis.count.data();
  const size_t* const offset = axis.offset.data();
  const int32_t* const weights = axis.weights.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* const row = src + static_cast<size_t>(y) * width * 4;
    uint8_t* out = dst + static_cast<size_t>(y) * dst_width * 4;
    for (int x = 0; x < dst_width; ++x, out += 4) {
      FilterPixel(row + static_cast<size_t>(first[x]) * 4, 4, weights + offset[x], count[x], out);
    }
  }
}

// Each column of the width x height picture at `src` resampled to
// dst_height.
void ScaleColumns(const uint8_t* src, int width, uint8_t* dst, int dst_height,
                  const AxisWeights& axis) {
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < dst_height; ++y) {
    const uint8_t* const rows = src + static_cast<size_t>(axis.first[y]) * row_bytes;
    const int32_t* const w = axis.weights.data() + axis.offset[y];
    const int count = axis.count[y];
    uint8_t* const out = dst + static_cast<size_t>(y) * row_bytes;
    for (size_t i = 0; i < row_bytes; i += 4) FilterPixel(rows + i, row_bytes, w, count, out + i);
  }
}

// True when a width x height picture of 4-byte pixels holds at most INT_MAX
// bytes (and so its size fits in size_t as well).
bool Fits(int width, int height) { return static_cast<long long>(width) * height <= INT_MAX / 4; }

}  // namespace

void ScalePixels(const uint8_t* src, int src_width, int src_height, uint8_t* dst, int dst_width,
                 int dst_height) {
  if (src_width <= 0 || src_height <= 0 || dst_width <= 0 || dst_height <= 0) return;
  if (!Fits(src_width, src_height) || !Fits(dst_width, dst_height) ||
      !Fits(dst_width, src_height)) {
    return;
  }
  if (src_width == dst_width && src_height == dst_height) {
    std::memcpy(dst, src, static_cast<size_t>(src_width) * src_height * 4);
    return;
  }
  // A direction whose size does not change is a copy (the weights would be
  // one tap of kWeightOne each), so only the other direction is resampled.
  if (src_height == dst_height) {
    ScaleRows(src, src_width, src_height, dst, dst_width, MakeAxisWeights(src_width, dst_width));
    return;
  }
  const AxisWeights columns = MakeAxisWeights(src_height, dst_height);
  if (src_width == dst_width) {
    ScaleColumns(src, src_width, dst, dst_height, columns);
    return;
  }
  std::vector<uint8_t> rows(static_cast<size_t>(dst_width) * src_height * 4);
  ScaleRows(src, src_width, src_height, rows.data(), dst_width,
            MakeAxisWeights(src_width, dst_width));
  ScaleColumns(rows.data(), dst_width, dst, dst_height, columns);
}

void GreyPixels(uint8_t* pixels, int width, int height) {
  if (width <= 0 || height <= 0 || !Fits(width, height)) return;
  // In units of 1/10000: 0.67 x (0.15, 0.29, 0.06, 0.5) for (R, G, B, A).
  constexpr uint32_t kRed = 1005, kGreen = 1943, kBlue = 402, kAlpha = 3350;
  const size_t count = static_cast<size_t>(width) * height;
  for (uint8_t* p = pixels; p != pixels + count * 4; p += 4) {
    const uint32_t grey =
        (kBlue * p[0] + kGreen * p[1] + kRed * p[2] + kAlpha * p[3] + 5000) / 10000;
    const uint32_t alpha = (67u * p[3] + 50) / 100;
    p[0] = p[1] = p[2] = static_cast<uint8_t>(std::min(grey, alpha));
    p[3] = static_cast<uint8_t>(alpha);
  }
}

}  // namespace cdmenu
