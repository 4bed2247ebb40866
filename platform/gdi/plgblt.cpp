// PlgBlt for the parallelograms that are the source rectangle turned by right angles
// and/or mirrored: every source pixel lands on exactly one destination pixel.
//
// points[0], points[1] and points[2] are where the source rectangle's upper-left,
// upper-right and lower-left corners go. The upper edge (points[1] - points[0]) must be
// the rectangle's width along one axis and the left edge (points[2] - points[0]) its
// height along the other; anything else (scaling, shearing, other angles) returns FALSE,
// as does a mask. Source pixel (x, y) covers the unit square at (x, y); its image is the
// destination pixel that square lands on, e.g. for points (0, W), (0, 0), (H, W) (a quarter
// turn to the left) pixel (x, y) lands on (y, W - 1 - x).
//
// Clipping is as for BitBlt: nothing is written outside the destination clip, and
// destination pixels whose source lies outside the source clip stay unchanged.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gdi/clip.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"
#include "gdi/pixel_memory.h"
#include "gdi/rop_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brisvo::gdi {
namespace {

// Destination = base + M * source for a source pixel relative to the source rectangle,
// where M has one entry +-1 in each row and column.
struct Orientation {
  int xx = 0, xy = 0;  // destination x = baseX + xx * sourceX + xy * sourceY
  int yx = 0, yy = 0;  // destination y = baseY + yx * sourceX + yy * sourceY
  std::int64_t baseX = 0, baseY = 0;

  std::int64_t DestinationX(std::int64_t x, std::int64_t y) const { return baseX + xx * x + xy * y; }
  std::int64_t DestinationY(std::int64_t x, std::int64_t y) const { return baseY + yx * x + yy * y; }
  // M is orthogonal, so its inverse is its transpose.
  std::int64_t SourceX(std::int64_t dx, std::int64_t dy) const { return xx * (dx - baseX) + yx * (dy - baseY); }
  std::int64_t SourceY(std::int64_t dx, std::int64_t dy) const { return xy * (dx - baseX) + yy * (dy - baseY); }
};

// The unit step of an edge that is `length` long along one axis, or nothing.
bool AxisStep(std::int64_t ex, std::int64_t ey, std::int64_t length, int& sx, int& sy) {
  sx = sy = 0;
  if (ey == 0 && (ex == length || ex == -length)) sx = ex > 0 ? 1 : -1;
  else if (ex == 0 && (ey == length || ey == -length)) sy = ey > 0 ? 1 : -1;
  else return false;
  return true;
}

// Corner points are logical; pixel (x, y) covers [x, x+1) x [y, y+1), so along a negative
// step the pixel lies one before the corner.
bool OrientationOf(const POINT* points, std::int64_t width, std::int64_t height, Orientation& o) {
  const std::int64_t ux = static_cast<std::int64_t>(points[1].x) - points[0].x;
  const std::int64_t uy = static_cast<std::int64_t>(points[1].y) - points[0].y;
  const std::int64_t vx = static_cast<std::int64_t>(points[2].x) - points[0].x;
  const std::int64_t vy = static_cast<std::int64_t>(points[2].y) - points[0].y;
  if (!AxisStep(ux, uy, width, o.xx, o.yx) || !AxisStep(vx, vy, height, o.xy, o.yy)) return false;
  if (o.xx * o.xy + o.yx * o.yy != 0 || (o.xx == 0) == (o.xy == 0)) return false;  // both edges on one axis
  o.baseX = points[0].x;
  o.baseY = points[0].y;
  if (o.xx < 0 || o.xy < 0) o.baseX -= 1;
  if (o.yx < 0 || o.yy < 0) o.baseY -= 1;
  return true;
}

// The destination rectangle covered by a source rectangle (both half-open).
Rect64 ImageOf(const Orientation& o, const Rect64& s) {
  const std::int64_t xs[2] = {s.left, s.right - 1}, ys[2] = {s.top, s.bottom - 1};
  Rect64 r{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  for (std::int64_t x : xs)
    for (std::int64_t y : ys) {
      r.left = std::min(r.left, o.DestinationX(x, y));
      r.right = std::max(r.right, o.DestinationX(x, y) + 1);
      r.top = std::min(r.top, o.DestinationY(x, y));
      r.bottom = std::max(r.bottom, o.DestinationY(x, y) + 1);
    }
  return r;
}

Rect64 PreimageOf(const Orientation& o, const Rect64& d) {
  const std::int64_t xs[2] = {d.left, d.right - 1}, ys[2] = {d.top, d.bottom - 1};
  Rect64 r{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  for (std::int64_t x : xs)
    for (std::int64_t y : ys) {
      r.left = std::min(r.left, o.SourceX(x, y));
      r.right = std::max(r.right, o.SourceX(x, y) + 1);
      r.top = std::min(r.top, o.SourceY(x, y));
      r.bottom = std::max(r.bottom, o.SourceY(x, y) + 1);
    }
  return r;
}

// Where pixel (x, y) of the source rectangle is read; `first` holds pixel (left, top), the
// first one read, so no pointer is ever formed outside the memory read.
struct SourceView {
  const Pixel* first;
  std::ptrdiff_t stride;
  std::int64_t left, top;
  const Pixel* At(std::int64_t x, std::int64_t y) const { return first + (y - top) * stride + (x - left); }
};

void Reverse(Pixel* __restrict d, const Pixel* __restrict s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = s[n - 1 - i];
}

// Source rows stay rows (identity and mirrors): one row at a time, source rows
// [top, bottom) of s.
template <bool Stream>
void RunRowWise(const Orientation& o, const Rect64& s, std::int64_t top, std::int64_t bottom, const SourceView& source,
                const Surface& destination) {
  const auto n = static_cast<std::size_t>(s.Width());
  for (std::int64_t y = top; y < bottom; ++y) {
    const std::int64_t dy = o.DestinationY(s.left, y);
    const Pixel* from = source.At(s.left, y);
    if (o.xx > 0) {
      CopyRow<Stream>(MutablePixelAt(destination, o.DestinationX(s.left, y), dy), from, n);
    } else {
      Reverse(MutablePixelAt(destination, o.DestinationX(s.right - 1, y), dy), from, n);
    }
  }
}

#if defined(__SSE2__)
// Turns the 4 x 4 block whose rows j start at in + j * step: out[i] holds element i of
// every row (element 3 - i when Reversed).
template <bool Reversed>
inline void Turn4x4(const Pixel* in, std::ptrdiff_t step, __m128i out[4]) {
  __m128i r[4];
  for (int j = 0; j < 4; ++j) {
    r[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j * step));
    if constexpr (Reversed) r[j] = _mm_shuffle_epi32(r[j], _MM_SHUFFLE(0, 1, 2, 3));
  }
  const __m128i t0 = _mm_unpacklo_epi32(r[0], r[1]), t1 = _mm_unpacklo_epi32(r[2], r[3]);
  const __m128i t2 = _mm_unpackhi_epi32(r[0], r[1]), t3 = _mm_unpackhi_epi32(r[2], r[3]);
  out[0] = _mm_unpacklo_epi64(t0, t1);
  out[1] = _mm_unpackhi_epi64(t0, t1);
  out[2] = _mm_unpacklo_epi64(t2, t3);
  out[3] = _mm_unpackhi_epi64(t2, t3);
}

template <bool Stream>
inline void Store4(Pixel* at, __m128i v) {
  if constexpr (Stream) _mm_stream_si128(reinterpret_cast<__m128i*>(at), v);
  else _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

// Four destination rows from `out[0..3]`, n pixels each, read from the source block at `in`:
// pixel k of row i is the source pixel at in + k * step + i (+ 3 - i when Reversed).
template <bool Stream, bool Reversed>
std::int64_t TurnStrip(const Pixel* in, std::ptrdiff_t step, Pixel* const out[4], std::int64_t n) {
  std::int64_t k = 0;
  // Four blocks side by side fill one 64-byte line of each row.
  for (; k + 16 <= n; k += 16) {
    __m128i blocks[4][4];
    for (int b = 0; b < 4; ++b) Turn4x4<Reversed>(in + (k + 4 * b) * step, step, blocks[b]);
    for (int i = 0; i < 4; ++i)
      for (int b = 0; b < 4; ++b) Store4<Stream>(out[i] + k + 4 * b, blocks[b][i]);
  }
  for (; k + 4 <= n; k += 4) {
    __m128i block[4];
    Turn4x4<Reversed>(in + k * step, step, block);
    for (int i = 0; i < 4; ++i) Store4<Stream>(out[i] + k, block[i]);
  }
  return k;
}
#endif

constexpr std::int64_t kTileRows = 1024;

// Source rows become columns (quarter turns and their mirrors). The destination is walked
// in tiles of 1024 rows by 64 columns. A tile reads 64 source rows, each along 1024 pixels
// (long runs the prefetcher follows); inside it, strips of four destination rows are turned
// 4 x 4 pixels at a time in registers, and the 64 source lines a strip reads stay in the
// first-level cache for the next three strips, which read the rest of those lines.
// Destination rows [top, bottom) of the image of s.
template <bool Stream>
void RunTransposed(const Orientation& o, const Rect64& s, std::int64_t top, std::int64_t bottom,
                   const SourceView& source, const Surface& destination) {
  constexpr std::int64_t kTileColumns = 64;
  Rect64 d = ImageOf(o, s);
  d.top = top;
  d.bottom = bottom;
  // In these orientations the source column depends only on the destination row, and the
  // source row only on the destination column: one step right is xy source rows.
  const std::ptrdiff_t step = o.xy * source.stride;
  auto pixelByPixel = [&](std::int64_t dy, std::int64_t left, std::int64_t right) {
    if (left >= right) return;
    Pixel* __restrict out = MutablePixelAt(destination, left, dy);
    const Pixel* __restrict in = source.At(o.SourceX(left, dy), o.SourceY(left, dy));
    for (std::int64_t i = 0; i < right - left; ++i) out[i] = in[i * step];
  };
  std::int64_t left = d.left;
  if constexpr (Stream) {
    // Each strip writes whole 64-byte lines when its columns start on a line boundary;
    // every row starts alike (the caller checks the stride), so the columns before the
    // first boundary go pixel by pixel.
    while (left < d.right && (reinterpret_cast<std::uintptr_t>(MutablePixelAt(destination, left, d.top)) & 63) != 0)
      ++left;
    for (std::int64_t dy = d.top; dy < d.bottom; ++dy) pixelByPixel(dy, d.left, left);
  }
  for (std::int64_t tileTop = d.top; tileTop < d.bottom; tileTop += kTileRows) {
    const std::int64_t tileBottom = std::min(tileTop + kTileRows, d.bottom);
    for (std::int64_t tileLeft = left; tileLeft < d.right; tileLeft += kTileColumns) {
      const std::int64_t tileRight = std::min(tileLeft + kTileColumns, d.right);
      std::int64_t dy = tileTop;
#if defined(__SSE2__)
      // Each source row is read forwards, where the prefetchers help most: when the source
      // column falls as the destination row rises, the strips are taken from the bottom up.
      const std::int64_t strips = (tileBottom - tileTop) / 4;
      for (std::int64_t k = 0; k < strips; ++k) {
        dy = o.yx < 0 ? tileTop + 4 * (strips - 1 - k) : tileTop + 4 * k;
        // Destination rows dy .. dy+3 read four neighbouring source columns.
        const std::int64_t firstColumn = std::min(o.SourceX(tileLeft, dy), o.SourceX(tileLeft, dy + 3));
        const Pixel* in = source.At(firstColumn, o.SourceY(tileLeft, dy));
        Pixel* const out[4] = {MutablePixelAt(destination, tileLeft, dy), MutablePixelAt(destination, tileLeft, dy + 1),
                               MutablePixelAt(destination, tileLeft, dy + 2),
                               MutablePixelAt(destination, tileLeft, dy + 3)};
        const std::int64_t done = o.yx < 0 ? TurnStrip<Stream, true>(in, step, out, tileRight - tileLeft)
                                           : TurnStrip<Stream, false>(in, step, out, tileRight - tileLeft);
        for (int i = 0; i < 4; ++i) pixelByPixel(dy + i, tileLeft + done, tileRight);
      }
      dy = tileTop + 4 * strips;
#endif
      for (; dy < tileBottom; ++dy) pixelByPixel(dy, tileLeft, tileRight);
    }
  }
}

}  // namespace
}  // namespace brisvo::gdi

using namespace brisvo::gdi;

BOOL PlgBlt(HDC destinationHandle, const POINT* points, HDC sourceHandle, int sourceX, int sourceY, int width,
            int height, HBITMAP mask, int maskX, int maskY) {
  (void)maskX;
  (void)maskY;
  const DeviceContext* destination = FindDC(destinationHandle);
  const DeviceContext* source = FindDC(sourceHandle);
  if (!destination || !source || !points || mask) return FALSE;
  const Target target = TargetOf(*destination);
  const Target sourceTarget = TargetOf(*source);
  if (!target.valid || !sourceTarget.valid) return FALSE;
  if (width < 0 || height < 0) return FALSE;
  if (width == 0 || height == 0) return TRUE;

  Orientation o;
  if (!OrientationOf(points, width, height, o)) return FALSE;
  o.baseX += target.origin.x;
  o.baseY += target.origin.y;

  return ForEachClipPiece(target, [&](const Target& piece) {
    // Source pixels relative to the source rectangle that land inside the destination clip
    // and lie inside the source clip.
    const std::int64_t sourceLeft = static_cast<std::int64_t>(sourceX) + sourceTarget.origin.x;
    const std::int64_t sourceTop = static_cast<std::int64_t>(sourceY) + sourceTarget.origin.y;
    const Rect64 whole{0, 0, width, height};
    const Rect64 landing = Intersect(ImageOf(o, whole), ToRect64(piece.clip));
    if (landing.Empty()) return true;
    Rect64 s = Intersect(PreimageOf(o, landing), whole);
    s = Intersect(s, Offset(ToRect64(sourceTarget.clip), -sourceLeft, -sourceTop));
    if (s.Empty()) return true;

    // Turning a picture onto memory it is read from: read from a copy of the source part.
    const Rect64 read = Offset(s, sourceLeft, sourceTop);
    SourceView view{PixelAt(sourceTarget.surface, read.left, read.top), sourceTarget.surface.stride, s.left, s.top};
    PixelStorage copy;
    if (SharesMemory(piece.surface, ImageOf(o, s), sourceTarget.surface, read)) {
      copy = AllocatePixels(static_cast<int>(s.Width()), static_cast<int>(s.Height()));
      if (!copy) return false;
      for (std::int64_t y = 0; y < s.Height(); ++y)
        std::memcpy(copy.get() + y * s.Width(), PixelAt(sourceTarget.surface, read.left, read.top + y),
                    static_cast<std::size_t>(s.Width()) * sizeof(Pixel));
      view = SourceView{copy.get(), s.Width(), s.left, s.top};
    }

    // Streaming stores in whole lines: the turned strips need every destination row to start
    // at the same place within a 64-byte line.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(s.Width()) * static_cast<std::uint64_t>(s.Height()) * sizeof(Pixel);
    const bool stream = bytes >= kStreamingBytes && (o.xx != 0 || piece.surface.stride % 16 == 0);
    // Row-wise, bands of source rows; turned, bands of destination rows (the tiles' rows).
    const Rect64 image = ImageOf(o, s);
    const std::int64_t first = o.xx != 0 ? s.top : image.top;
    const std::int64_t rows = o.xx != 0 ? s.Height() : image.Height();
    // Row-wise, band row i lands on destination row DestinationY(left, first + i); turned, a
    // band is not cut finer than a tile.
    const bool rowWise = o.xx != 0;
    const WrittenRows written{
        MutablePixelAt(piece.surface, image.left, rowWise ? o.DestinationY(s.left, first) : first),
        (rowWise ? o.yy : 1) * piece.surface.stride * std::ptrdiff_t{sizeof(Pixel)},
        static_cast<std::uint64_t>(image.Width()) * sizeof(Pixel), rowWise ? 1 : kTileRows};
    ForEachBand(rows, bytes, written, [&](std::int64_t begin, std::int64_t end) {
      if (o.xx != 0) {
        if (stream) RunRowWise<true>(o, s, first + begin, first + end, view, piece.surface);
        else RunRowWise<false>(o, s, first + begin, first + end, view, piece.surface);
      } else {
        if (stream) RunTransposed<true>(o, s, first + begin, first + end, view, piece.surface);
        else RunTransposed<false>(o, s, first + begin, first + end, view, piece.surface);
      }
      // Each thread's streaming stores are made visible before the bands are joined.
      if (stream) FinishStreaming();
    });
    return true;
  }) ? TRUE : FALSE;
}
