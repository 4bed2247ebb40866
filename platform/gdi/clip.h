// Rectangles in 64-bit coordinates, and the clipping shared by the transfers.
//
// Logical coordinates come straight from the caller as 32-bit ints; adding a context's
// origin or an extent to them may leave the 32-bit range, so every sum is taken here in
// 64 bits and only a clipped result (which lies inside a surface) goes back to int.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gdi/objects.h"

namespace brisvo::gdi {

struct Rect64 {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }
};

inline Rect64 ToRect64(const RECT& r) { return Rect64{r.left, r.top, r.right, r.bottom}; }

inline Rect64 RectFromExtent(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  return Rect64{x, y, x + width, y + height};
}

inline Rect64 Intersect(const Rect64& a, const Rect64& b) {
  Rect64 r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
  if (r.Empty()) return Rect64{};
  return r;
}

inline Rect64 Offset(const Rect64& r, std::int64_t dx, std::int64_t dy) {
  return Rect64{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// A logical rectangle of a context moved onto its surface and clipped there.
inline Rect64 SurfaceArea(const Target& target, const Rect64& logical) {
  return Intersect(Offset(logical, target.origin.x, target.origin.y), ToRect64(target.clip));
}

// A one-to-one transfer after clipping: `area` is in destination surface coordinates, and
// the source pixel of destination (x, y) is (x + sourceDx, y + sourceDy) on the source surface.
struct ClippedTransfer {
  Rect64 area;
  std::int64_t sourceDx = 0;
  std::int64_t sourceDy = 0;
};

// Only destination pixels inside the destination clip whose source lies inside the source
// clip remain; `source` may be null for operations that read no source.
inline ClippedTransfer ClipTransfer(const Target& destination, std::int64_t x, std::int64_t y,
                                    std::int64_t width, std::int64_t height, const Target* source,
                                    std::int64_t sourceX, std::int64_t sourceY) {
  ClippedTransfer t;
  t.area = SurfaceArea(destination, RectFromExtent(x, y, width, height));
  if (source) {
    t.sourceDx = (sourceX + source->origin.x) - (x + destination.origin.x);
    t.sourceDy = (sourceY + source->origin.y) - (y + destination.origin.y);
    t.area = Intersect(t.area, Offset(ToRect64(source->clip), -t.sourceDx, -t.sourceDy));
  }
  return t;
}

// Runs `draw` once per rectangle of the target's clip, with `clip` narrowed to it; a
// one-rectangle clip draws once. False when any run returned false.
template <class Draw>
bool ForEachClipPiece(const Target& target, Draw&& draw) {
  if (!target.clipRegion) return draw(target);
  bool ok = true;
  for (const RECT& piece : target.clipRegion->Rects()) {
    Target part = target;
    part.clip = Intersect(piece, target.clip);
    part.clipRegion = nullptr;
    if (!IsEmpty(part.clip)) ok = draw(static_cast<const Target&>(part)) && ok;
  }
  return ok;
}

// Whether surface point (x, y) may be drawn on.
inline bool InsideClip(const Target& t, std::int64_t x, std::int64_t y) {
  if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return false;
  return !t.clipRegion || t.clipRegion->Contains(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
}

inline const Pixel* PixelAt(const Surface& s, std::int64_t x, std::int64_t y) {
  return s.pixels + y * s.stride + x;
}
inline Pixel* MutablePixelAt(const Surface& s, std::int64_t x, std::int64_t y) {
  return s.pixels + y * s.stride + x;
}

// Whether two areas (surface coordinates, non-empty) of two surfaces touch the same memory.
// Contexts may share one surface, or view overlapping parts of one backing store.
inline bool SharesMemory(const Surface& a, const Rect64& areaA, const Surface& b, const Rect64& areaB) {
  auto first = [](const Surface& s, const Rect64& r) {
    return reinterpret_cast<std::uintptr_t>(PixelAt(s, r.left, r.top));
  };
  auto end = [](const Surface& s, const Rect64& r) {
    return reinterpret_cast<std::uintptr_t>(PixelAt(s, r.right, r.bottom - 1));
  };
  return first(a, areaA) < end(b, areaB) && first(b, areaB) < end(a, areaA);
}

}  // namespace brisvo::gdi
