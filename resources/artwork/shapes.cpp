/*
 * The polygon's signed distance is the smallest distance from the point to any of its edges. The
 * sign comes from counting how many edges a ray going right from the point crosses. Bounds pads
 * the vertices' extremes so that edge pixels are visited.
 */
#include "shapes.h"

#include <limits>

namespace brisvo::artwork {

// Distance to the nearest edge, negative where the even-odd rule puts the point inside.
float Polygon::operator()(float x, float y) const {
  float nearest2 = std::numeric_limits<float>::max();
  bool inside = false;
  const std::size_t n = points_.size();
  // j trails i, so the first edge runs from the last point back to the first and closes the
  // polygon.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = points_[j];
    const Point b = points_[i];
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float wx = x - a.x;
    const float wy = y - a.y;
    const float length2 = ex * ex + ey * ey;
    const float t = length2 > 0.0F ? std::clamp((wx * ex + wy * ey) / length2, 0.0F, 1.0F) : 0.0F;
    const float dx = wx - ex * t;
    const float dy = wy - ey * t;
    nearest2 = std::min(nearest2, dx * dx + dy * dy);
    // Flips on each edge that the ray to the right crosses; ey is never zero here, because the
    // edge's ends lie on opposite sides of y.
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
  }
  const float distance = std::sqrt(nearest2);
  return inside ? -distance : distance;
}

Box Polygon::Bounds() const {
  float left = std::numeric_limits<float>::max();
  float top = left;
  float right = -left;
  float bottom = -left;
  for (const Point& p : points_) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  // BoxAround widens the box by about a pixel on each side, so the smoothed edge pixels are kept.
  return BoxAround(left, top, right, bottom);
}

}  // namespace brisvo::artwork
