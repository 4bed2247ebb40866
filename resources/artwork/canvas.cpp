#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace brisvo::artwork {

namespace {
std::uint8_t ChannelByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 255.0F)));
}
}  // namespace

RgbByte ToBytes(Rgb colour) { return RgbByte{ChannelByte(colour.r), ChannelByte(colour.g), ChannelByte(colour.b)}; }

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, Rgb colour, float alpha) {
  if (!Contains(x, y) || alpha <= 0.0F) return;
  Rgb& p = At(x, y);
  p = Mix(p, colour, std::min(alpha, 1.0F));
}

std::vector<RgbByte> Canvas::ToBytes() const {
  std::vector<RgbByte> bytes(pixels_.size());
  std::transform(pixels_.begin(), pixels_.end(), bytes.begin(), [](Rgb p) { return artwork::ToBytes(p); });
  return bytes;
}

}  // namespace brisvo::artwork
