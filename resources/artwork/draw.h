// Filling shapes on a canvas, and coverage masks for what is drawn in layers (text, shadows,
// glows): a mask is built once, softened if wanted, then laid on the canvas with any paint.
#pragma once

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "paint.h"
#include "shapes.h"

namespace brisvo::artwork {

template <class Shape, class Paint>
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity = 1.0F) {
  const Box box = Meet(shape.Bounds(), Box{0, 0, canvas.Width(), canvas.Height()});
  for (int y = box.y0; y < box.y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5F;
    for (int x = box.x0; x < box.x1; ++x) {
      const float cx = static_cast<float>(x) + 0.5F;
      const float coverage = Coverage(shape(cx, cy));
      if (coverage > 0.0F) canvas.Blend(x, y, paint(cx, cy), coverage * opacity);
    }
  }
}

template <class Shape>
void Fill(Canvas& canvas, const Shape& shape, Rgb colour, float opacity = 1.0F) {
  Fill(canvas, shape, Solid{colour}, opacity);
}

template <class Paint>
void FillCanvas(Canvas& canvas, const Paint& paint) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      canvas.At(x, y) = paint(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
}

// Pixel-exact rectangle, edges included: for frames and rules that must stay crisp.
void FillPixels(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour, float opacity = 1.0F);

class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  float& At(int x, int y) { return values_[static_cast<std::size_t>(y) * width_ + x]; }

  // Joins `coverage` to the pixel as two independent layers would: a + c - a c.
  void Add(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float& v = At(x, y);
    v = v + coverage - v * coverage;
  }

 private:
  int width_;
  int height_;
  std::vector<float> values_;
};

template <class Shape>
void AddShape(Mask& mask, const Shape& shape) {
  const Box box = Meet(shape.Bounds(), Box{0, 0, mask.Width(), mask.Height()});
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x)
      mask.Add(x, y, Coverage(shape(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F)));
}

// Three box passes each way, close to a Gaussian of the same reach.
void Blur(Mask& mask, int radius);

// Lays `paint` over the canvas through `mask` moved by (dx, dy).
template <class Paint>
void PaintMask(Canvas& canvas, const Mask& mask, const Paint& paint, float opacity = 1.0F, int dx = 0, int dy = 0) {
  const int x0 = std::max(0, dx);
  const int y0 = std::max(0, dy);
  const int x1 = std::min(canvas.Width(), mask.Width() + dx);
  const int y1 = std::min(canvas.Height(), mask.Height() + dy);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float coverage = mask.At(x - dx, y - dy);
      if (coverage > 0.0F)
        canvas.Blend(x, y, paint(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F), coverage * opacity);
    }
}

inline void PaintMask(Canvas& canvas, const Mask& mask, Rgb colour, float opacity = 1.0F, int dx = 0, int dy = 0) {
  PaintMask(canvas, mask, Solid{colour}, opacity, dx, dy);
}

}  // namespace brisvo::artwork
