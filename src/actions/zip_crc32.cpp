#include "actions/zip_crc32.h"

#include <zlib.h>

#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define CDMENU_CRC32_FOLDING 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace cdmenu::zip {

uint32_t UpdateCrc32Portable(uint32_t crc, const uint8_t* data, size_t size) {
  if constexpr (sizeof(size_t) > sizeof(uInt)) {
    // zlib counts in uInt: longer runs go in pieces.
    constexpr size_t kPiece = std::numeric_limits<uInt>::max() & ~size_t{0xFFFF};
    while (size > kPiece) {
      crc = static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(kPiece)));
      data += kPiece;
      size -= kPiece;
    }
  }
  return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

#ifdef CDMENU_CRC32_FOLDING
namespace {

// Folding constants of the bit-reflected polynomial 0x104C11DB7: x^(4*128+32)
// and x^(4*128-32) mod P for 64-byte steps, x^(128+32) and x^(128-32) mod P
// for 16-byte steps, x^64 mod P, then P and floor(x^64 / P) for the final
// Barrett reduction; each bit-reflected and shifted left by one.
constexpr uint64_t kFold4Low = 0x0154442bd4, kFold4High = 0x01c6e41596;
constexpr uint64_t kFold1Low = 0x01751997d0, kFold1High = 0x00ccaa009e;
constexpr uint64_t kFold64 = 0x0163cd6124;
constexpr uint64_t kPolynomial = 0x01db710641, kBarrett = 0x01f7011641;

__attribute__((target("pclmul,sse4.1"))) __m128i Pair(uint64_t low, uint64_t high) {
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

__attribute__((target("pclmul,sse4.1"))) __m128i Load(const uint8_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// One 16-byte step: the 128 bits of x carried 128 bits further by `keys`,
// with `next` added.
__attribute__((target("pclmul,sse4.1"))) __m128i Fold(__m128i x, __m128i keys, __m128i next) {
  __m128i low = _mm_clmulepi64_si128(x, keys, 0x00);
  __m128i high = _mm_clmulepi64_si128(x, keys, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// The CRC register (not inverted) after data[0, size); size is a multiple of
// 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) uint32_t FoldBlocks(const uint8_t* data, size_t size,
                                                             uint32_t reg) {
  __m128i x1 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(reg)));
  __m128i x2 = Load(data + 16), x3 = Load(data + 32), x4 = Load(data + 48);
  data += 64;
  size -= 64;
  const __m128i fold4 = Pair(kFold4Low, kFold4High);
  while (size >= 64) {
    x1 = Fold(x1, fold4, Load(data));
    x2 = Fold(x2, fold4, Load(data + 16));
    x3 = Fold(x3, fold4, Load(data + 32));
    x4 = Fold(x4, fold4, Load(data + 48));
    data += 64;
    size -= 64;
  }
  const __m128i fold1 = Pair(kFold1Low, kFold1High);
  x1 = Fold(x1, fold1, x2);
  x1 = Fold(x1, fold1, x3);
  x1 = Fold(x1, fold1, x4);
  while (size >= 16) {
    x1 = Fold(x1, fold1, Load(data));
    data += 16;
    size -= 16;
  }
  // 128 bits to 64, then to 32 by Barrett's reduction.
  const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
  __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, fold1, 0x10));
  __m128i shifted = _mm_srli_si128(x, 4);
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), Pair(kFold64, 0), 0x00), shifted);
  const __m128i barrett = Pair(kPolynomial, kBarrett);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

// Whether the processor has PCLMULQDQ and SSE4.1 (CPUID leaf 1, ECX bits 1
// and 19); asked directly, which keeps the compiler's larger feature tables
// out of the program, once at start-up.
bool ProcessorCanFold() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (ecx & (1u << 1)) != 0 && (ecx & (1u << 19)) != 0;
}
const bool kCanFold = ProcessorCanFold();

}  // namespace

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t size) {
  if (size >= 64 && kCanFold) {
    size_t folded = size & ~size_t{15};
    crc = ~FoldBlocks(data, folded, ~crc);
    data += folded;
    size -= folded;
  }
  return UpdateCrc32Portable(crc, data, size);
}
#else
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t size) {
  return UpdateCrc32Portable(crc, data, size);
}
#endif

}  // namespace cdmenu::zip
