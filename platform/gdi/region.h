// A region: an area of the plane kept as a small list of non-overlapping rectangles.
//
// The gdi's region objects, the window manager's update regions, a paint context's clip
// and the damage a display presents are all this one type. Neighbouring rectangles that
// share a whole edge are merged after every change, so strips added one after another
// (a scroll a line at a time) stay one rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/types.h"

namespace brisvo::gdi {

class RectRegion {
 public:
  RectRegion() = default;
  RectRegion(const RECT& rect);  // NOLINT: a rectangle is a region of one rectangle

  const std::vector<RECT>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  // The smallest rectangle holding the region; {0, 0, 0, 0} when empty.
  RECT Bounds() const;
  std::int64_t PixelCount() const;
  bool Contains(POINT point) const;

  void Clear() { rects_.clear(); }
  void Union(const RECT& rect);
  void Union(const RectRegion& other);
  void Subtract(const RECT& rect);
  void Subtract(const RectRegion& other);
  void Intersect(const RECT& rect);
  void Intersect(const RectRegion& other);
  void Offset(LONG dx, LONG dy);
  // Replaces the region by its bounds once it holds more than `maxRects` rectangles:
  // for update regions and damage, more area is always safe and a long list is not.
  void LimitTo(std::size_t maxRects);

  bool operator==(const RectRegion& other) const;

 private:
  void Coalesce();
  std::vector<RECT> rects_;
};

}  // namespace brisvo::gdi
