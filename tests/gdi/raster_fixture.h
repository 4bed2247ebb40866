// Small pictures for the raster tests: a memory context with its own bitmap, filled
// pixel by pixel, read back whole through GetPixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "win32.h"

namespace brisvo::test {

// A colour that differs for every (x, y) of a small picture, with `tag` telling pictures apart.
inline COLORREF Distinct(int x, int y, int tag = 0) {
  return RGB(static_cast<BYTE>(x * 7 + 1), static_cast<BYTE>(y * 5 + 2), static_cast<BYTE>(tag * 16 + (x + y) % 16));
}

class Picture {
 public:
  Picture(int width, int height, const std::function<COLORREF(int, int)>& colour = {})
      : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc_, x, y, colour ? colour(x, y) : Distinct(x, y));
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> all;
    all.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) all.push_back(At(x, y));
    return all;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Pixels kept as a width x height grid, for expected pictures.
struct Grid {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF& operator()(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  COLORREF operator()(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline Grid Snapshot(const Picture& p) { return Grid{p.width(), p.height(), p.Pixels()}; }

// Compares a picture with the expected grid; reports the first few differences.
inline ::testing::AssertionResult SamePixels(const Grid& expected, const Picture& actual) {
  if (expected.width != actual.width() || expected.height != actual.height())
    return ::testing::AssertionFailure() << "size differs";
  int differences = 0;
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (expected(x, y) != actual.At(x, y)) {
        if (differences++ < 5)
          result << "(" << x << "," << y << "): expected 0x" << std::hex << expected(x, y) << " got 0x"
                 << actual.At(x, y) << std::dec << "; ";
      }
  if (differences == 0) return ::testing::AssertionSuccess();
  return result << differences << " pixels differ";
}

// Selects an object for the life of the scope and deletes it afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  ~Selected() {
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

}  // namespace brisvo::test
