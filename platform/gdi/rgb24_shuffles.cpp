/*
 * Converts 24-bit blue, green, red rows to 32-bit pixels and back, sixteen pixels a step, with
 * SSSE3 byte shuffles on x86-64. Both entry points check support once through HasShuffles and
 * return 0 without it; other targets always return 0. With count 37 each converts 32 pixels and
 * leaves the last 5 to the caller.
 */
#include "gdi/rgb24_shuffles.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace brisvo::gdi {

#if defined(__x86_64__)

namespace {

bool HasShuffles() {
  // The function-local static runs the processor check only on the first call, and its
  // initialisation is thread-safe.
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Each lane of four pixels is 12 bytes of the row: three loads hold four lanes.
[[gnu::target("ssse3")]] std::size_t Widen(const std::uint8_t* row, std::size_t count, Pixel* out) {
  // Index -1 makes the byte zero, so each pixel's top byte is 0.
  const __m128i widen = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const std::uint8_t* in = row + 3 * i;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    auto* o = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(o, _mm_shuffle_epi8(a, widen));
    // alignr of b and a starts the register at row byte 12, alignr of c and b at byte 24, and c
    // shifted right by 4 at byte 36; the shuffle uses only the first 12 bytes of each.
    _mm_storeu_si128(o + 1, _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), widen));
    _mm_storeu_si128(o + 2, _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), widen));
    _mm_storeu_si128(o + 3, _mm_shuffle_epi8(_mm_srli_si128(c, 4), widen));
  }
  return i;
}

// Each lane of four pixels narrowed to 12 bytes, the four lanes joined into three stores.
[[gnu::target("ssse3")]] std::size_t Narrow(const Pixel* pixels, std::size_t count, std::uint8_t* out) {
  const __m128i narrow = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const auto* in = reinterpret_cast<const __m128i*>(pixels + i);
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(in), narrow);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), narrow);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), narrow);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), narrow);
    auto* o = reinterpret_cast<__m128i*>(out + 3 * i);
    // The shuffled lanes end in four zero bytes, so OR joins them: b's first four bytes fill bytes
    // 12 to 15 here, then b's rest goes with c's first eight, then c's last four with all of d.
    _mm_storeu_si128(o, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(o + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(o + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  return i;
}

}  // namespace

std::size_t WidenRgb24Sixteens(const std::uint8_t* row, std::size_t count, Pixel* out) {
  return HasShuffles() ? Widen(row, count, out) : 0;
}

std::size_t NarrowToRgb24Sixteens(const Pixel* pixels, std::size_t count, std::uint8_t* out) {
  return HasShuffles() ? Narrow(pixels, count, out) : 0;
}

#else

std::size_t WidenRgb24Sixteens(const std::uint8_t*, std::size_t, Pixel*) { return 0; }
std::size_t NarrowToRgb24Sixteens(const Pixel*, std::size_t, std::uint8_t*) { return 0; }

#endif

}  // namespace brisvo::gdi
