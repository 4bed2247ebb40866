// A picture as the program should hold it, built from a test picture by the same steps the
// commands take (turns, mirrors, inversion, a tint's mask, scaling), and compared with a
// device bitmap or a saved file pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "bmp_builder.h"
#include "gdi/objects.h"
#include "saved_picture.h"

namespace view_fixture {

constexpr Pixel kWhite = 0x00FFFFFF;

struct Expected {
  int width = 0;
  int height = 0;
  std::function<Pixel(int, int)> at;
};

inline Expected Of(const Picture& picture) {
  return {picture.width, picture.height, [picture](int x, int y) { return picture.At(x, y); }};
}

// Where the pixels go, by the turns' own definitions: Rotate Left takes source (x, y) to
// (y, W - 1 - x), Rotate Right to (H - 1 - y, x), Flip to (x, H - 1 - y).
inline Expected TurnedLeft(const Expected& e) {
  return {e.height, e.width, [e](int x, int y) { return e.at(e.width - 1 - y, x); }};
}
inline Expected TurnedRight(const Expected& e) {
  return {e.height, e.width, [e](int x, int y) { return e.at(y, e.height - 1 - x); }};
}
inline Expected Flipped(const Expected& e) {
  return {e.width, e.height, [e](int x, int y) { return e.at(x, e.height - 1 - y); }};
}
inline Expected Inverted(const Expected& e) {
  return {e.width, e.height, [e](int x, int y) { return ~e.at(x, y) & kWhite; }};
}
inline Expected Masked(const Expected& e, Pixel mask) {
  return {e.width, e.height, [e, mask](int x, int y) { return e.at(x, y) & mask; }};
}

// The whole of `e` scaled to width x height in the default stretch mode: enlarging repeats
// source pixels, shrinking ANDs the block of source pixels that falls on one pixel. Index d
// of n takes the sources floor(d * s / n) .. max(that, floor((d + 1) * s / n) - 1).
inline Expected Scaled(const Expected& e, int width, int height) {
  return {width, height, [e, width, height](int x, int y) {
            auto first = [](std::int64_t d, std::int64_t s, std::int64_t n) { return d * s / n; };
            auto last = [&](std::int64_t d, std::int64_t s, std::int64_t n) {
              const std::int64_t f = first(d, s, n), l = (d + 1) * s / n - 1;
              return l > f ? l : f;
            };
            Pixel combined = kWhite;
            for (std::int64_t sy = first(y, e.height, height); sy <= last(y, e.height, height); ++sy)
              for (std::int64_t sx = first(x, e.width, width); sx <= last(x, e.width, width); ++sx)
                combined &= e.at(static_cast<int>(sx), static_cast<int>(sy));
            return combined;
          }};
}

// A device bitmap's pixels as they are now, kept by value.
inline Expected Snapshot(HBITMAP handle) {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(handle);
  if (!bitmap) return {};
  const int width = bitmap->width;
  const Pixel* storage = bitmap->Pixels();
  std::vector<Pixel> pixels(storage, storage + static_cast<std::size_t>(width) * static_cast<std::size_t>(bitmap->height));
  return {width, bitmap->height, [width, pixels = std::move(pixels)](int x, int y) {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
          }};
}

// How many pixels of a device bitmap differ from `expected` (-1 when the sizes differ).
inline int BitmapDifferences(HBITMAP handle, const Expected& expected) {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(handle);
  if (!bitmap || bitmap->width != expected.width || bitmap->height != expected.height) return -1;
  int wrong = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (bitmap->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(expected.width) + x] !=
          expected.at(x, y))
        ++wrong;
  return wrong;
}

// The same for a saved file (-1 when it is not a 24-bit file of the expected size).
inline int SavedDifferences(const SavedPicture& saved, const Expected& expected) {
  if (!saved.read || saved.bitCount != 24 || saved.width != expected.width || saved.height != expected.height)
    return -1;
  int wrong = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (saved.At(x, y) != expected.at(x, y)) ++wrong;
  return wrong;
}

}  // namespace view_fixture
