// What a shape is filled with: a colour or a gradient, asked for the colour at a point.
#pragma once

#include <vector>

#include "canvas.h"
#include "shapes.h"

namespace brisvo::artwork {

struct Solid {
  Rgb colour;
  Rgb operator()(float, float) const { return colour; }
};

struct ColourStop {
  float at = 0.0F;  // 0..1, ascending
  Rgb colour;
};

// Colours between stops change smoothly (smoothstep), which hides the kinks at the stops.
class Ramp {
 public:
  explicit Ramp(std::vector<ColourStop> stops) : stops_(std::move(stops)) {}
  Rgb At(float t) const;

 private:
  std::vector<ColourStop> stops_;
};

struct LinearGradient {
  Point from;
  Point to;
  Ramp ramp;
  Rgb operator()(float x, float y) const {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length2 = dx * dx + dy * dy;
    return ramp.At(length2 > 0.0F ? ((x - from.x) * dx + (y - from.y) * dy) / length2 : 0.0F);
  }
};

// Stretched vertically by `squash` (1 = circular).
struct RadialGradient {
  Point centre;
  float radius = 1.0F;
  Ramp ramp;
  float squash = 1.0F;
  Rgb operator()(float x, float y) const {
    return ramp.At(std::hypot(x - centre.x, (y - centre.y) / squash) / radius);
  }
};

}  // namespace brisvo::artwork
