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

// One channel from an accumulator in units of 1 / kWeightOne, rounded to
// nearest and held to 0..limit.
inline uint8_t Settle(int32_t acc, int limit) {
  if (acc <= 0) return 0;
  const int32_t v = (acc + kWeightHalf) >> kWeightBits;
  return static_cast<uint8_t>(v < limit ? v : limit);
}

// Writes one pixel from its four accumulators (blue, green, red, alpha),
// keeping it premultiplied: each colour at most the alpha.
inline void StorePixel(const int32_t* acc, uint8_t* out) {
  const uint8_t alpha = Settle(acc[3], 255);
  out[0] = Settle(acc[0], alpha);
  out[1] = Settle(acc[1], alpha);
  out[2] = Settle(acc[2], alpha);
  out[3] = alpha;
}

// Each row of the width x height picture at `src` resampled to dst_width.
void ScaleRows(const uint8_t* src, int width, int height, uint8_t* dst, int dst_width,
               const AxisWeights& axis) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = src + static_cast<size_t>(y) * width * 4;
    uint8_t* out = dst + static_cast<size_t>(y) * dst_width * 4;
    for (int x = 0; x < dst_width; ++x) {
      const uint8_t* p = row + static_cast<size_t>(axis.first[x]) * 4;
      const int32_t* w = axis.weights.data() + axis.offset[x];
      int32_t acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < axis.count[x]; ++k, p += 4) {
        acc[0] += w[k] * p[0];
        acc[1] += w[k] * p[1];
        acc[2] += w[k] * p[2];
        acc[3] += w[k] * p[3];
      }
      StorePixel(acc, out + static_cast<size_t>(x) * 4);
    }
  }
}

// Each column of the width x height picture at `src` resampled to
// dst_height, a whole row of accumulators at a time.
void ScaleColumns(const uint8_t* src, int width, uint8_t* dst, int dst_height,
                  const AxisWeights& axis) {
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  std::vector<int32_t> acc(row_bytes);
  for (int y = 0; y < dst_height; ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    const int32_t* w = axis.weights.data() + axis.offset[y];
    for (int k = 0; k < axis.count[y]; ++k) {
      const uint8_t* row = src + static_cast<size_t>(axis.first[y] + k) * row_bytes;
      const int32_t weight = w[k];
      for (size_t i = 0; i < row_bytes; ++i) acc[i] += weight * row[i];
    }
    uint8_t* out = dst + static_cast<size_t>(y) * row_bytes;
    for (size_t i = 0; i < row_bytes; i += 4) StorePixel(&acc[i], out + i);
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
