/*
 * Keeps a region as a list of non-overlapping rectangles and changes it with set operations on
 * rectangles. Union cuts the new rectangle by each stored one through AppendDifference, so only
 * uncovered pieces are added. Subtract cuts each stored rectangle instead. Intersect keeps
 * pairwise overlaps, which stay disjoint because the inputs are. Each then calls Coalesce, which
 * merges rectangles that share a whole edge and sorts the list.
 */
#include "gdi/region.h"

#include <algorithm>

#include "gdi/surface.h"

namespace brisvo::gdi {
namespace {

// Appends what is left of `area` once `cut` is taken out: up to four pieces, the full-width
// ones above and below, then the left and right pieces of the band between.
void AppendDifference(const RECT& area, const RECT& cut, std::vector<RECT>& out) {
  const RECT inside = Intersect(area, cut);
  if (IsEmpty(inside)) {
    out.push_back(area);
    return;
  }
  // With area {0,0,10,10} and cut {3,3,6,6} this gives {0,0,10,3}, {0,3,3,6}, {6,3,10,6} and
  // {0,6,10,10}; the side pieces span only the cut's rows, so no two pieces overlap.
  if (area.top < inside.top) out.push_back(RECT{area.left, area.top, area.right, inside.top});
  if (area.left < inside.left) out.push_back(RECT{area.left, inside.top, inside.left, inside.bottom});
  if (inside.right < area.right) out.push_back(RECT{inside.right, inside.top, area.right, inside.bottom});
  if (inside.bottom < area.bottom) out.push_back(RECT{area.left, inside.bottom, area.right, area.bottom});
}

// Whether two rectangles together are exactly one rectangle, and which.
bool MergeInto(RECT& a, const RECT& b) {
  // The shared sides must match exactly: {0,0,5,4} and {5,0,9,4} become {0,0,9,4}, but {5,0,9,3}
  // is left alone.
  if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
    a.left = std::min(a.left, b.left);
    a.right = std::max(a.right, b.right);
    return true;
  }
  if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
    a.top = std::min(a.top, b.top);
    a.bottom = std::max(a.bottom, b.bottom);
    return true;
  }
  return false;
}

}  // namespace

RectRegion::RectRegion(const RECT& rect) {
  if (!IsEmpty(rect)) rects_.push_back(rect);
}

RECT RectRegion::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = rects_.front();
  for (const RECT& r : rects_) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

std::int64_t RectRegion::PixelCount() const {
  std::int64_t count = 0;
  for (const RECT& r : rects_)
    count += static_cast<std::int64_t>(r.right - r.left) * static_cast<std::int64_t>(r.bottom - r.top);
  return count;
}

bool RectRegion::Contains(POINT p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const RECT& r) {
    // The right and bottom edges are outside, so (10, 0) is not in {0,0,10,10}.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
  });
}

void RectRegion::Union(const RECT& rect) {
  if (IsEmpty(rect)) return;
  // Only the parts of `rect` not yet covered are added, so nothing overlaps.
  std::vector<RECT> pieces{rect};
  std::vector<RECT> next;
  for (const RECT& existing : rects_) {
    next.clear();
    for (const RECT& piece : pieces) AppendDifference(piece, existing, next);
    pieces.swap(next);
    // Once every piece is covered the region is unchanged and needs no merging.
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
  Coalesce();
}

void RectRegion::Union(const RectRegion& other) {
  for (const RECT& r : other.rects_) Union(r);
}

void RectRegion::Subtract(const RECT& rect) {
  if (IsEmpty(rect) || rects_.empty()) return;
  std::vector<RECT> remaining;
  // Each rectangle can leave up to four pieces, so this is only a starting size.
  remaining.reserve(rects_.size() + 3);
  for (const RECT& r : rects_) AppendDifference(r, rect, remaining);
  rects_.swap(remaining);
  Coalesce();
}

void RectRegion::Subtract(const RectRegion& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void RectRegion::Intersect(const RECT& rect) {
  std::vector<RECT> kept;
  for (const RECT& r : rects_) {
    const RECT inside = gdi::Intersect(r, rect);
    if (!IsEmpty(inside)) kept.push_back(inside);
  }
  rects_.swap(kept);
  Coalesce();
}

void RectRegion::Intersect(const RectRegion& other) {
  std::vector<RECT> kept;
  for (const RECT& a : rects_)
    for (const RECT& b : other.rects_) {
      const RECT inside = gdi::Intersect(a, b);
      if (!IsEmpty(inside)) kept.push_back(inside);
    }
  rects_.swap(kept);
  Coalesce();
}

void RectRegion::Offset(LONG dx, LONG dy) {
  // Moving every rectangle by the same amount keeps them apart and keeps their shared edges, so no
  // Coalesce is needed.
  for (RECT& r : rects_) r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void RectRegion::LimitTo(std::size_t maxRects) {
  // The region then becomes one rectangle that may cover pixels outside the old area.
  if (rects_.size() > maxRects) rects_.assign(1, Bounds());
}

bool RectRegion::operator==(const RectRegion& other) const {
  // Equal areas: neither has a pixel the other lacks.
  RectRegion left = *this;
  left.Subtract(other);
  if (!left.Empty()) return false;
  RectRegion right = other;
  right.Subtract(*this);
  return right.Empty();
}

void RectRegion::Coalesce() {
  bool merged = true;
  while (merged) {
    merged = false;
    // The scan restarts after each merge, since the grown rectangle may now meet one it was
    // compared with earlier and the erase shifts the indices.
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j)
        if (MergeInto(rects_[i], rects_[j])) {
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  // Top to bottom, left to right: rows are then visited in order by whoever walks them.
  std::sort(rects_.begin(), rects_.end(),
            [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

}  // namespace brisvo::gdi
