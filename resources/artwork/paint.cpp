/*
 * Ramp::At clamps t to the first or last stop outside their range, finds the pair of stops around
 * t by binary search, and blends their colours.
 */
#include "paint.h"

#include <algorithm>

namespace brisvo::artwork {

Rgb Ramp::At(float t) const {
  if (stops_.empty()) return Rgb{};
  if (t <= stops_.front().at) return stops_.front().colour;
  if (t >= stops_.back().at) return stops_.back().colour;
  const auto next = std::upper_bound(stops_.begin(), stops_.end(), t,
                                     [](float value, const ColourStop& stop) { return value < stop.at; });
  const ColourStop& hi = *next;
  const ColourStop& lo = *(next - 1);
  const float span = hi.at - lo.at;
  const float u = span > 0.0F ? (t - lo.at) / span : 1.0F;
  // Smoothstep of u: u = 0.25 gives 0.156 and u = 0.5 gives 0.5, so the colour changes slowly near
  // each stop.
  return Mix(lo.colour, hi.colour, u * u * (3.0F - 2.0F * u));
}

}  // namespace brisvo::artwork
