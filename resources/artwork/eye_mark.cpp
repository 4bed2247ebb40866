#include "eye_mark.h"

#include <cmath>
#include <numbers>

#include "draw.h"

namespace brisvo::artwork {

namespace {

// `shape` grown outwards by `amount` pixels (inwards when negative).
template <class Shape>
struct Grown {
  Shape shape;
  float amount = 0.0F;
  float operator()(float x, float y) const { return shape(x, y) - amount; }
  Box Bounds() const {
    const Box b = shape.Bounds();
    const int grow = static_cast<int>(std::ceil(std::max(amount, 0.0F))) + 1;
    return Box{b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
  }
};
template <class S>
Grown(S, float) -> Grown<S>;

// Two circular lids meeting in sharp corners.
Intersection<Disc, Disc> Almond(Point centre, float halfWidth, float halfHeight) {
  const float radius = (halfWidth * halfWidth + halfHeight * halfHeight) / (2.0F * halfHeight);
  const float offset = radius - halfHeight;
  return Intersection{Disc{{centre.x, centre.y + offset}, radius}, Disc{{centre.x, centre.y - offset}, radius}};
}

Polygon Hexagon(Point centre, float radius, float turn) {
  std::vector<Point> points;
  for (int i = 0; i < 6; ++i) {
    const float angle = turn + static_cast<float>(i) * std::numbers::pi_v<float> / 3.0F;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return Polygon(std::move(points));
}

}  // namespace

void DrawEyeMark(Canvas& canvas, Point centre, float halfWidth) {
  const float halfHeight = halfWidth * 0.56F;
  const float rim = std::max(1.0F, halfWidth * 0.05F);
  const auto eye = Almond(centre, halfWidth, halfHeight);
  const Grown inner{eye, -rim};

  // Dark rim, then the white of the eye, lit from above.
  Fill(canvas, eye, RgbBytes(10, 18, 52));
  Fill(canvas, inner,
       LinearGradient{{centre.x, centre.y - halfHeight}, {centre.x, centre.y + halfHeight},
                      Ramp({{0.0F, RgbBytes(176, 192, 222)},
                            {0.35F, RgbBytes(246, 249, 255)},
                            {1.0F, RgbBytes(214, 226, 244)}})});

  // The iris is the lens: deep blue glass, brighter towards its centre.
  const float irisRadius = halfHeight * 0.84F;
  const Intersection iris{Disc{centre, irisRadius}, inner};
  Fill(canvas, iris,
       RadialGradient{{centre.x, centre.y + irisRadius * 0.15F},
                      irisRadius,
                      Ramp({{0.0F, RgbBytes(120, 230, 255)},
                            {0.45F, RgbBytes(30, 140, 230)},
                            {0.85F, RgbBytes(16, 62, 160)},
                            {1.0F, RgbBytes(8, 28, 92)}})});
  if (halfWidth >= 30.0F) {
    // Fine rays and the rings of the lens barrel.
    constexpr int kRays = 36;
    for (int i = 0; i < kRays; ++i) {
      const float angle = static_cast<float>(i) * 2.0F * std::numbers::pi_v<float> / kRays;
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      const Intersection ray{Segment{{centre.x + c * irisRadius * 0.5F, centre.y + s * irisRadius * 0.5F},
                                     {centre.x + c * irisRadius * 0.92F, centre.y + s * irisRadius * 0.92F},
                                     std::max(0.8F, irisRadius * 0.025F)},
                             inner};
      Fill(canvas, ray, RgbBytes(170, 235, 255), 0.22F);
    }
    Fill(canvas, Intersection{Outline{Disc{centre, irisRadius * 0.74F}, std::max(1.0F, irisRadius * 0.03F)}, inner},
         RgbBytes(200, 240, 255), 0.45F);
    Fill(canvas, Intersection{Outline{Disc{centre, irisRadius}, std::max(1.0F, irisRadius * 0.05F)}, inner},
         RgbBytes(6, 20, 70), 0.9F);
  }

  // The pupil is the lens aperture: a hexagon at larger sizes, round when small.
  const float pupilRadius = irisRadius * 0.42F;
  if (halfWidth >= 30.0F) {
    // Each edge of the aperture runs on as the edge of a blade, out to the inner ring.
    constexpr float kTurn = 0.26F;
    const float bladeWidth = std::max(0.8F, irisRadius * 0.02F);
    for (int i = 0; i < 6; ++i) {
      const float a0 = kTurn + static_cast<float>(i) * std::numbers::pi_v<float> / 3.0F;
      const float a1 = a0 + std::numbers::pi_v<float> / 3.0F;
      const Point from{centre.x + pupilRadius * std::cos(a0), centre.y + pupilRadius * std::sin(a0)};
      const Point to{centre.x + pupilRadius * std::cos(a1), centre.y + pupilRadius * std::sin(a1)};
      const float reach = irisRadius * 0.45F / pupilRadius;
      const Point end{to.x + (to.x - from.x) * reach, to.y + (to.y - from.y) * reach};
      Fill(canvas, Intersection{Segment{to, end, bladeWidth}, Disc{centre, irisRadius * 0.74F}}, RgbBytes(4, 16, 60),
           0.45F);
    }
    Fill(canvas, Hexagon(centre, pupilRadius, kTurn), RgbBytes(4, 8, 26));
  } else
    Fill(canvas, Disc{centre, pupilRadius}, RgbBytes(4, 8, 26));

  // The upper lid throws a soft shade over the eye.
  Fill(canvas, Difference{inner, Disc{{centre.x, centre.y + halfHeight * 2.35F}, halfHeight * 3.05F}},
       RgbBytes(10, 18, 52), 0.28F);

  // Reflections on the glass.
  Fill(canvas, Ellipse{{centre.x - irisRadius * 0.36F, centre.y - irisRadius * 0.38F}, irisRadius * 0.24F,
                       irisRadius * 0.17F},
       RgbBytes(255, 255, 255), 0.92F);
  Fill(canvas, Disc{{centre.x + irisRadius * 0.34F, centre.y + irisRadius * 0.3F}, std::max(0.6F, irisRadius * 0.08F)},
       RgbBytes(255, 255, 255), 0.7F);
}

}  // namespace brisvo::artwork
