// Pieces of scenery the large pictures share: the evening sky, rolling hills, stars,
// glows, and text with a soft shadow.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "draw.h"
#include "text.h"

namespace brisvo::artwork {

// Night blue at the top through royal blue to a warm glow at the horizon (t = 1).
Ramp EveningSky();

// A band of hills whose ridge rolls around `ridgeY`, filled down to the canvas bottom.
struct Hills {
  float ridgeY = 0.0F;
  float amplitude = 10.0F;
  float wavelength = 200.0F;  // pixels of the longest swell
  float phase = 0.0F;
};
void DrawHills(Canvas& canvas, const Hills& hills, Rgb colour);

// `count` stars scattered over `area`, none inside the `keepClear` boxes; the same ones every time.
void DrawStars(Canvas& canvas, Box area, std::span<const Box> keepClear, int count, std::uint32_t seed);

// A soft round light.
void DrawGlow(Canvas& canvas, Point centre, float radius, Rgb colour, float opacity);

struct ShadowedText {
  TextStyle style;
  Rgb colour;
  float shadowOpacity = 0.5F;
  int shadowBlur = 2;
  int shadowOffset = 2;
};

// Draws `text` centred on `centreX`, or starting at `x` when not centred.
void DrawText(Canvas& canvas, const Fonts& fonts, const ShadowedText& look, float x, float baseline,
              std::string_view text, bool centred = false);

// The same with the letters filled by `paint` instead of a colour.
void DrawText(Canvas& canvas, const Fonts& fonts, const ShadowedText& look, const LinearGradient& paint, float x,
              float baseline, std::string_view text, bool centred = false);

}  // namespace brisvo::artwork
