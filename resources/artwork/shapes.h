// Shapes as signed distance functions: negative inside, positive outside, in pixels.
// Pixel (x, y) is sampled at its centre (x + 0.5, y + 0.5); a distance d covers the pixel by
// clamp(0.5 - d), which gives edges smoothed over one pixel at no cost.
// Every shape also knows a box that holds it, so that drawing visits only those pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace brisvo::artwork {

struct Point {
  float x = 0.0F;
  float y = 0.0F;
};

// Pixel bounds, x0/y0 inclusive, x1/y1 exclusive.
struct Box {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

inline Box BoxAround(float left, float top, float right, float bottom) {
  return Box{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
             static_cast<int>(std::ceil(right)) + 2, static_cast<int>(std::ceil(bottom)) + 2};
}
inline Box Join(Box a, Box b) {
  return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Box Meet(Box a, Box b) {
  return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

inline float Coverage(float distance) { return std::clamp(0.5F - distance, 0.0F, 1.0F); }

struct Disc {
  Point centre;
  float radius = 0.0F;
  float operator()(float x, float y) const { return std::hypot(x - centre.x, y - centre.y) - radius; }
  Box Bounds() const {
    return BoxAround(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
  }
};

// Close to the true distance near the edge, which is all that the smoothing needs.
struct Ellipse {
  Point centre;
  float rx = 0.0F;
  float ry = 0.0F;
  float operator()(float x, float y) const {
    const float px = (x - centre.x) / rx;
    const float py = (y - centre.y) / ry;
    const float k0 = std::hypot(px, py);
    const float k1 = std::hypot(px / rx, py / ry);
    return k1 > 0.0F ? k0 * (k0 - 1.0F) / k1 : -std::min(rx, ry);
  }
  Box Bounds() const { return BoxAround(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry); }
};

struct RoundRect {
  float left = 0.0F;
  float top = 0.0F;
  float right = 0.0F;
  float bottom = 0.0F;
  float radius = 0.0F;
  float operator()(float x, float y) const {
    const float hx = (right - left) * 0.5F - radius;
    const float hy = (bottom - top) * 0.5F - radius;
    const float qx = std::abs(x - (left + right) * 0.5F) - hx;
    const float qy = std::abs(y - (top + bottom) * 0.5F) - hy;
    const float outside = std::hypot(std::max(qx, 0.0F), std::max(qy, 0.0F));
    return outside + std::min(std::max(qx, qy), 0.0F) - radius;
  }
  Box Bounds() const { return BoxAround(left, top, right, bottom); }
};

// A straight stroke with round ends.
struct Segment {
  Point a;
  Point b;
  float width = 1.0F;
  float operator()(float x, float y) const {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0.0F ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0F;
    t = std::clamp(t, 0.0F, 1.0F);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - width * 0.5F;
  }
  Box Bounds() const {
    const float h = width * 0.5F;
    return BoxAround(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
                     std::max(a.y, b.y) + h);
  }
};

// A simple (non-crossing) polygon.
class Polygon {
 public:
  explicit Polygon(std::vector<Point> points) : points_(std::move(points)) {}
  float operator()(float x, float y) const;
  Box Bounds() const;

 private:
  std::vector<Point> points_;
};

// The band of width `width` centred on the edge of `shape`.
template <class Shape>
struct Outline {
  Shape shape;
  float width = 1.0F;
  float operator()(float x, float y) const { return std::abs(shape(x, y)) - width * 0.5F; }
  Box Bounds() const {
    const Box b = shape.Bounds();
    const int grow = static_cast<int>(std::ceil(width)) + 1;
    return Box{b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
  }
};

template <class A, class B>
struct Union {
  A a;
  B b;
  float operator()(float x, float y) const { return std::min(a(x, y), b(x, y)); }
  Box Bounds() const { return Join(a.Bounds(), b.Bounds()); }
};

template <class A, class B>
struct Intersection {
  A a;
  B b;
  float operator()(float x, float y) const { return std::max(a(x, y), b(x, y)); }
  Box Bounds() const { return Meet(a.Bounds(), b.Bounds()); }
};

// `a` with `b` cut away.
template <class A, class B>
struct Difference {
  A a;
  B b;
  float operator()(float x, float y) const { return std::max(a(x, y), -b(x, y)); }
  Box Bounds() const { return a.Bounds(); }
};

template <class A, class B>
Union(A, B) -> Union<A, B>;
template <class A, class B>
Intersection(A, B) -> Intersection<A, B>;
template <class A, class B>
Difference(A, B) -> Difference<A, B>;
template <class S>
Outline(S, float) -> Outline<S>;

}  // namespace brisvo::artwork
