// The raster operations as row loops.
//
// A row is n pixels; `s` is the source row (operations that read one), `p` the row's eight
// phased pattern pixels (element k is the pattern at the row's start + k). Rows given to
// one call never overlap. Every result keeps the pixel's top byte 0.
//
// Large transfers write with streaming stores: a picture far larger than the caches gains
// nothing from passing through them, and skipping the read of each destination line before
// it is written saves a third of the memory traffic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gdi/objects.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brisvo::gdi {

enum class Rop { SrcCopy, PatCopy, DstInvert, MergeCopy, Blackness, Whiteness, SrcAnd, SrcPaint, SrcInvert, PatInvert };

constexpr bool ReadsSource(Rop r) {
  return r == Rop::SrcCopy || r == Rop::MergeCopy || r == Rop::SrcAnd || r == Rop::SrcPaint || r == Rop::SrcInvert;
}
constexpr bool ReadsPattern(Rop r) { return r == Rop::PatCopy || r == Rop::MergeCopy || r == Rop::PatInvert; }
constexpr bool ReadsDestination(Rop r) {
  return r == Rop::DstInvert || r == Rop::SrcAnd || r == Rop::SrcPaint || r == Rop::SrcInvert || r == Rop::PatInvert;
}

constexpr Pixel kColourBits = 0x00FFFFFF;

// Transfers writing at least this many bytes use streaming stores.
constexpr std::size_t kStreamingBytes = std::size_t{16} << 20;

template <Rop R>
inline Pixel RopPixel(Pixel d, Pixel s, Pixel p) {
  if constexpr (R == Rop::SrcCopy) return s;
  else if constexpr (R == Rop::PatCopy) return p;
  else if constexpr (R == Rop::DstInvert) return ~d & kColourBits;
  else if constexpr (R == Rop::MergeCopy) return s & p;
  else if constexpr (R == Rop::Blackness) return 0;
  else if constexpr (R == Rop::Whiteness) return kColourBits;
  else if constexpr (R == Rop::SrcAnd) return d & s & kColourBits;
  else if constexpr (R == Rop::SrcPaint) return (d | s) & kColourBits;
  else if constexpr (R == Rop::SrcInvert) return (d ^ s) & kColourBits;
  else return (d ^ p) & kColourBits;  // PatInvert
}

#if defined(__SSE2__)
template <Rop R>
inline __m128i RopVector(__m128i d, __m128i s, __m128i p, __m128i colourBits) {
  if constexpr (R == Rop::SrcCopy) return s;
  else if constexpr (R == Rop::PatCopy) return p;
  else if constexpr (R == Rop::DstInvert) return _mm_andnot_si128(d, colourBits);
  else if constexpr (R == Rop::MergeCopy) return _mm_and_si128(s, p);
  else if constexpr (R == Rop::Blackness) return _mm_setzero_si128();
  else if constexpr (R == Rop::Whiteness) return colourBits;
  else if constexpr (R == Rop::SrcAnd) return _mm_and_si128(_mm_and_si128(d, s), colourBits);
  else if constexpr (R == Rop::SrcPaint) return _mm_and_si128(_mm_or_si128(d, s), colourBits);
  else if constexpr (R == Rop::SrcInvert) return _mm_and_si128(_mm_xor_si128(d, s), colourBits);
  else return _mm_and_si128(_mm_xor_si128(d, p), colourBits);  // PatInvert
}
#endif

template <Rop R, bool Stream>
inline void RopRow(Pixel* __restrict d, const Pixel* __restrict s, const Pixel* __restrict p, std::size_t n) {
  if constexpr (R == Rop::SrcCopy && !Stream) {
    std::memcpy(d, s, n * sizeof(Pixel));
    return;
  }
  auto one = [&](std::size_t i) {
    Pixel dv = 0, sv = 0, pv = 0;
    if constexpr (ReadsDestination(R)) dv = d[i];
    if constexpr (ReadsSource(R)) sv = s[i];
    if constexpr (ReadsPattern(R)) pv = p[i & 7];
    d[i] = RopPixel<R>(dv, sv, pv);
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  // Streaming stores go out in whole 64-byte lines; plain ones need 16-byte alignment.
  constexpr std::uintptr_t kAlignment = Stream ? 63 : 15;
  while (i < n && (reinterpret_cast<std::uintptr_t>(d + i) & kAlignment) != 0) one(i++);
  // From here the pattern repeats every eight pixels starting at pattern index i & 7.
  alignas(16) Pixel phased[8] = {};
  if constexpr (ReadsPattern(R))
    for (std::size_t k = 0; k < 8; ++k) phased[k] = p[(i + k) & 7];
  const __m128i p0 = _mm_load_si128(reinterpret_cast<const __m128i*>(phased));
  const __m128i p1 = _mm_load_si128(reinterpret_cast<const __m128i*>(phased + 4));
  const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
  // Sixteen pixels, one 64-byte line.
  auto sixteen = [&](std::size_t at) {
    __m128i v[4];
    for (std::size_t k = 0; k < 4; ++k) {
      __m128i dv = _mm_setzero_si128(), sv = dv;
      if constexpr (ReadsDestination(R)) dv = _mm_load_si128(reinterpret_cast<const __m128i*>(d + at + 4 * k));
      if constexpr (ReadsSource(R)) sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at + 4 * k));
      v[k] = RopVector<R>(dv, sv, (k & 1) ? p1 : p0, colourBits);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      auto* to = reinterpret_cast<__m128i*>(d + at + 4 * k);
      if constexpr (Stream) _mm_stream_si128(to, v[k]);
      else _mm_store_si128(to, v[k]);
    }
  };
  if constexpr (Stream) {
    // Memory streams fastest when four pages are worked on in turn, so the row is taken as
    // four quarters side by side. Each quarter is a whole number of 16 pixels, which keeps
    // the pattern's phase.
    const std::size_t quarter = (n - i) / 64 * 16;
    for (std::size_t k = 0; k < quarter; k += 16)
      for (std::size_t part = 0; part < 4; ++part) sixteen(i + part * quarter + k);
    i += 4 * quarter;
  }
  for (; i + 16 <= n; i += 16) sixteen(i);
#endif
  for (; i < n; ++i) one(i);
}

// Makes streaming stores visible before the transfer returns.
inline void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// A plain copy of n pixels, streaming or not.
template <bool Stream>
inline void CopyRow(Pixel* __restrict d, const Pixel* __restrict s, std::size_t n) {
  RopRow<Rop::SrcCopy, Stream>(d, s, nullptr, n);
}

}  // namespace brisvo::gdi
