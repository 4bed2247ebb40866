#include "draw.h"

namespace brisvo::artwork {

void FillPixels(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour, float opacity) {
  for (int y = std::max(0, y0); y <= std::min(canvas.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(canvas.Width() - 1, x1); ++x) canvas.Blend(x, y, colour, opacity);
}

namespace {

// One running-sum pass along `count` values spaced `stride` apart.
void BoxPass(float* values, int count, int stride, int radius, std::vector<float>& scratch) {
  scratch.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) scratch[static_cast<std::size_t>(i)] = values[static_cast<std::ptrdiff_t>(i) * stride];
  const float scale = 1.0F / static_cast<float>(2 * radius + 1);
  float sum = 0.0F;
  for (int i = -radius; i <= radius; ++i)
    if (i >= 0 && i < count) sum += scratch[static_cast<std::size_t>(i)];
  for (int i = 0; i < count; ++i) {
    values[static_cast<std::ptrdiff_t>(i) * stride] = sum * scale;
    const int leaving = i - radius;
    const int entering = i + radius + 1;
    if (leaving >= 0) sum -= scratch[static_cast<std::size_t>(leaving)];
    if (entering < count) sum += scratch[static_cast<std::size_t>(entering)];
  }
}

}  // namespace

void Blur(Mask& mask, int radius) {
  if (radius <= 0) return;
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < mask.Height(); ++y) BoxPass(&mask.At(0, y), mask.Width(), 1, radius, scratch);
    for (int x = 0; x < mask.Width(); ++x) BoxPass(&mask.At(x, 0), mask.Height(), mask.Width(), radius, scratch);
  }
}

}  // namespace brisvo::artwork
