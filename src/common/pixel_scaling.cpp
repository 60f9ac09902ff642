#include "common/pixel_scaling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define CDMENU_PIXEL_SSE2 1
#include <cpuid.h>
#include <emmintrin.h>
#endif

namespace cdmenu {
namespace {

constexpr int kWeightBits = 14;
constexpr int32_t kWeightOne = 1 << kWeightBits;
constexpr int32_t kWeightHalf = 1 << (kWeightBits - 1);
constexpr double kKernelRadius = 2.0;

// Catmull-Rom (the Keys cubic with a = -0.5, Mitchell-Netravali B = 0,
// C = 0.5). Chosen over Mitchell-Netravali (B = C = 1/3) because it
// interpolates: an enlarged picture passes through the original pixel values
// and keeps edges and text crisp, the look of the system's high-quality
// bicubic mode, where Mitchell-Netravali visibly softens small button images.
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

#ifdef CDMENU_PIXEL_SSE2
// The same passes with SSE2, giving the same pixels: pairs of taps are
// multiplied and added at once (PMADDWD) as 16-bit pixel values times 16-bit
// weights. Every weight fits in 16 bits: the weights of a pixel add up to
// kWeightOne and the kernel's negative lobes take less than a sixth of it
// away, so no weight is beyond +-1.2 * kWeightOne.
// On 32-bit x86 the stack is re-aligned on entry to a pass, since Windows
// hands window procedures (and so their callees) a stack aligned to only 4
// bytes, and vector spills need 16.
#ifdef __i386__
#define CDMENU_SSE2 __attribute__((target("sse2"), force_align_arg_pointer))
#else
#define CDMENU_SSE2 __attribute__((target("sse2")))
#endif
#define CDMENU_SSE2_INLINE inline __attribute__((always_inline, target("sse2")))

// Two weights as the 16-bit pair (low, high) in each 32-bit lane.
CDMENU_SSE2_INLINE __m128i WeightPair(int32_t low, int32_t high) {
  return _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(high) << 16) |
                                             (static_cast<uint32_t>(low) & 0xFFFF)));
}

// Four pixels from four accumulators of one channel each, as Settle and
// FilterPixel store them: rounded, held to 0..255, colours held to the alpha.
CDMENU_SSE2_INLINE __m128i SettlePixels(__m128i acc0, __m128i acc1, __m128i acc2, __m128i acc3) {
  const __m128i half = _mm_set1_epi32(kWeightHalf);
  acc0 = _mm_srai_epi32(_mm_add_epi32(acc0, half), kWeightBits);
  acc1 = _mm_srai_epi32(_mm_add_epi32(acc1, half), kWeightBits);
  acc2 = _mm_srai_epi32(_mm_add_epi32(acc2, half), kWeightBits);
  acc3 = _mm_srai_epi32(_mm_add_epi32(acc3, half), kWeightBits);
  const __m128i v = _mm_packus_epi16(_mm_packs_epi32(acc0, acc1), _mm_packs_epi32(acc2, acc3));
  __m128i alpha = _mm_srli_epi32(v, 24);
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  return _mm_min_epu8(v, alpha);
}

CDMENU_SSE2 void ScaleRowsSse2(const uint8_t* src, int width, int height, uint8_t* dst,
                               int dst_width, const AxisWeights& axis) {
  const int* const first = axis.first.data();
  const int* const count = axis.count.data();
  const size_t* const offset = axis.offset.data();
  const int32_t* const weights = axis.weights.data();
  const __m128i zero = _mm_setzero_si128();
  for (int y = 0; y < height; ++y) {
    const uint8_t* const row = src + static_cast<size_t>(y) * width * 4;
    uint8_t* out = dst + static_cast<size_t>(y) * dst_width * 4;
    for (int x = 0; x < dst_width; ++x, out += 4) {
      const uint8_t* p = row + static_cast<size_t>(first[x]) * 4;
      const int32_t* w = weights + offset[x];
      __m128i acc = zero;  // blue, green, red, alpha
      int k = count[x];
      for (; k >= 2; k -= 2, p += 8, w += 2) {
        // b0 g0 r0 a0 b1 g1 r1 a1 as 16 bits, then b0 b1 g0 g1 r0 r1 a0 a1.
        const __m128i two =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
        acc = _mm_add_epi32(acc, _mm_madd_epi16(pairs, WeightPair(w[0], w[1])));
      }
      if (k == 1) {
        int32_t last;
        std::memcpy(&last, p, 4);
        const __m128i one = _mm_unpacklo_epi8(_mm_cvtsi32_si128(last), zero);
        acc =
            _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(one, zero), WeightPair(w[0], 0)));
      }
      const int32_t pixel = _mm_cvtsi128_si32(SettlePixels(acc, zero, zero, zero));
      std::memcpy(out, &pixel, 4);
    }
  }
}

CDMENU_SSE2 void ScaleColumnsSse2(const uint8_t* src, int width, uint8_t* dst, int dst_height,
                                  const AxisWeights& axis) {
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  const size_t vector_bytes = row_bytes & ~size_t{15};
  const __m128i zero = _mm_setzero_si128();
  for (int y = 0; y < dst_height; ++y) {
    const uint8_t* const rows = src + static_cast<size_t>(axis.first[y]) * row_bytes;
    const int32_t* const w = axis.weights.data() + axis.offset[y];
    const int count = axis.count[y];
    uint8_t* const out = dst + static_cast<size_t>(y) * row_bytes;
    for (size_t i = 0; i < vector_bytes; i += 16) {
      __m128i acc0 = zero, acc1 = zero, acc2 = zero, acc3 = zero;  // bytes 0-3, 4-7, 8-11, 12-15
      const uint8_t* p = rows + i;
      for (int k = 0; k < count; k += 2, p += 2 * row_bytes) {
        // Rows k and k+1 (none past the last tap), byte by byte side by side.
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lower =
            k + 1 < count ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + row_bytes)) : zero;
        const __m128i pair = WeightPair(w[k], k + 1 < count ? w[k + 1] : 0);
        const __m128i low = _mm_unpacklo_epi8(upper, lower), high = _mm_unpackhi_epi8(upper, lower);
        acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), pair));
        acc1 = _mm_add_epi32(acc1, _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), pair));
        acc2 = _mm_add_epi32(acc2, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), pair));
        acc3 = _mm_add_epi32(acc3, _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), pair));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), SettlePixels(acc0, acc1, acc2, acc3));
    }
    for (size_t i = vector_bytes; i < row_bytes; i += 4) {
      FilterPixel(rows + i, row_bytes, w, count, out + i);
    }
  }
}

// Whether the processor has SSE2 (CPUID leaf 1, EDX bit 26): always on
// x86-64, asked once at start-up on 32-bit x86.
bool ProcessorHasSse2() {
#ifdef __x86_64__
  return true;
#else
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (edx & (1u << 26)) != 0;
#endif
}
const bool kHasSse2 = ProcessorHasSse2();
#endif

// True when a width x height picture of 4-byte pixels holds at most INT_MAX
// bytes (and so its size fits in size_t as well).
bool Fits(int width, int height) { return static_cast<long long>(width) * height <= INT_MAX / 4; }

void Scale(const uint8_t* src, int src_width, int src_height, uint8_t* dst, int dst_width,
           int dst_height, bool sse2) {
  if (src_width <= 0 || src_height <= 0 || dst_width <= 0 || dst_height <= 0) return;
  if (!Fits(src_width, src_height) || !Fits(dst_width, dst_height) ||
      !Fits(dst_width, src_height)) {
    return;
  }
  if (src_width == dst_width && src_height == dst_height) {
    std::memcpy(dst, src, static_cast<size_t>(src_width) * src_height * 4);
    return;
  }
  auto rows_pass = ScaleRows;
  auto columns_pass = ScaleColumns;
#ifdef CDMENU_PIXEL_SSE2
  if (sse2) {
    rows_pass = ScaleRowsSse2;
    columns_pass = ScaleColumnsSse2;
  }
#else
  (void)sse2;
#endif
  // A direction whose size does not change is a copy (the weights would be
  // one tap of kWeightOne each), so only the other direction is resampled.
  if (src_height == dst_height) {
    rows_pass(src, src_width, src_height, dst, dst_width, MakeAxisWeights(src_width, dst_width));
    return;
  }
  const AxisWeights columns = MakeAxisWeights(src_height, dst_height);
  if (src_width == dst_width) {
    columns_pass(src, src_width, dst, dst_height, columns);
    return;
  }
  std::vector<uint8_t> rows(static_cast<size_t>(dst_width) * src_height * 4);
  rows_pass(src, src_width, src_height, rows.data(), dst_width,
            MakeAxisWeights(src_width, dst_width));
  columns_pass(rows.data(), dst_width, dst, dst_height, columns);
}

}  // namespace

void ScalePixels(const uint8_t* src, int src_width, int src_height, uint8_t* dst, int dst_width,
                 int dst_height) {
#ifdef CDMENU_PIXEL_SSE2
  Scale(src, src_width, src_height, dst, dst_width, dst_height, kHasSse2);
#else
  Scale(src, src_width, src_height, dst, dst_width, dst_height, false);
#endif
}

void ScalePixelsPortable(const uint8_t* src, int src_width, int src_height, uint8_t* dst,
                         int dst_width, int dst_height) {
  Scale(src, src_width, src_height, dst, dst_width, dst_height, false);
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
