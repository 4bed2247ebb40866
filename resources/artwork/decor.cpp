#include "decor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace brisvo::artwork {

Ramp EveningSky() {
  return Ramp({{0.0F, RgbBytes(8, 12, 44)},
               {0.38F, RgbBytes(24, 52, 130)},
               {0.66F, RgbBytes(62, 112, 196)},
               {0.84F, RgbBytes(214, 150, 150)},
               {1.0F, RgbBytes(255, 196, 120)}});
}

void DrawHills(Canvas& canvas, const Hills& hills, Rgb colour) {
  constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;
  const float width = static_cast<float>(canvas.Width());
  const float bottom = static_cast<float>(canvas.Height()) + 2.0F;
  std::vector<Point> ridge;
  for (float x = -4.0F; x <= width + 4.0F; x += 3.0F) {
    const float u = x / hills.wavelength * kTwoPi + hills.phase;
    const float swell = 0.65F * std::sin(u) + 0.25F * std::sin(2.3F * u + 1.7F) + 0.1F * std::sin(5.1F * u + 0.4F);
    ridge.push_back({x, hills.ridgeY - hills.amplitude * swell});
  }
  ridge.push_back({width + 4.0F, bottom});
  ridge.push_back({-4.0F, bottom});
  Fill(canvas, Polygon(std::move(ridge)), colour);
}

namespace {

// A small linear congruential generator: the same stars on every machine.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525U + 1013904223U;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1U << 24);
  }

 private:
  std::uint32_t state_;
};

bool Inside(Box box, float x, float y) {
  return x >= static_cast<float>(box.x0) && x < static_cast<float>(box.x1) && y >= static_cast<float>(box.y0) &&
         y < static_cast<float>(box.y1);
}

}  // namespace

void DrawStars(Canvas& canvas, Box area, std::span<const Box> keepClear, int count, std::uint32_t seed) {
  Scatter scatter(seed);
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(area.x0) + scatter.Next() * static_cast<float>(area.x1 - area.x0);
    const float y = static_cast<float>(area.y0) + scatter.Next() * static_cast<float>(area.y1 - area.y0);
    const float size = scatter.Next();
    const float brightness = 0.35F + 0.65F * scatter.Next();
    if (std::any_of(keepClear.begin(), keepClear.end(), [&](Box box) { return Inside(box, x, y); })) continue;
    const float radius = 0.45F + size * size * 1.0F;
    Fill(canvas, Disc{{x, y}, radius}, RgbBytes(255, 250, 235), brightness);
    if (radius > 1.2F) DrawGlow(canvas, {x, y}, radius * 4.0F, RgbBytes(200, 220, 255), 0.25F * brightness);
  }
}

void DrawGlow(Canvas& canvas, Point centre, float radius, Rgb colour, float opacity) {
  const Disc light{centre, radius};
  const Box box = Meet(light.Bounds(), Box{0, 0, canvas.Width(), canvas.Height()});
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5F - centre.x, static_cast<float>(y) + 0.5F - centre.y) / radius;
      if (d >= 1.0F) continue;
      const float fall = (1.0F - d) * (1.0F - d);
      canvas.Blend(x, y, colour, opacity * fall);
    }
}

namespace {

template <class Paint>
void DrawTextWith(Canvas& canvas, const Fonts& fonts, const ShadowedText& look, const Paint& paint, float x,
                  float baseline, std::string_view text, bool centred) {
  Mask letters(canvas.Width(), canvas.Height());
  if (centred)
    AddTextCentred(letters, fonts, look.style, x, baseline, text);
  else
    AddText(letters, fonts, look.style, x, baseline, text);
  if (look.shadowOpacity > 0.0F) {
    Mask shadow = letters;
    Blur(shadow, look.shadowBlur);
    PaintMask(canvas, shadow, RgbBytes(0, 0, 10), look.shadowOpacity, look.shadowOffset / 2, look.shadowOffset);
  }
  PaintMask(canvas, letters, paint);
}

}  // namespace

void DrawText(Canvas& canvas, const Fonts& fonts, const ShadowedText& look, float x, float baseline,
              std::string_view text, bool centred) {
  DrawTextWith(canvas, fonts, look, Solid{look.colour}, x, baseline, text, centred);
}

void DrawText(Canvas& canvas, const Fonts& fonts, const ShadowedText& look, const LinearGradient& paint, float x,
              float baseline, std::string_view text, bool centred) {
  DrawTextWith(canvas, fonts, look, paint, x, baseline, text, centred);
}

}  // namespace brisvo::artwork
