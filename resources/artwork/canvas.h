// A picture being drawn: colours kept as floats so that layered blending does not band,
// rounded to bytes only when the file is written.
#pragma once

#include <cstdint>
#include <vector>

namespace brisvo::artwork {

struct Rgb {
  float r = 0.0F;
  float g = 0.0F;
  float b = 0.0F;
};

constexpr Rgb RgbBytes(int r, int g, int b) {
  return Rgb{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

// a at t = 0, b at t = 1.
constexpr Rgb Mix(Rgb a, Rgb b, float t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One pixel as stored in a file.
struct RgbByte {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(RgbByte, RgbByte) = default;
};

RgbByte ToBytes(Rgb colour);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Lays `colour` over the pixel with opacity `alpha` (0..1); outside pixels are ignored.
  void Blend(int x, int y, Rgb colour, float alpha);

  // Top-down rows of rounded bytes.
  std::vector<RgbByte> ToBytes() const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace brisvo::artwork
