// Large pictures for the benchmarks: a memory context with its own bitmap, every page
// written before any timing starts.
#pragma once

#include <cstdint>

#include "win32.h"

namespace brisvo::bench {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// Bytes of a device picture, four to a pixel: what most cases are counted by.
constexpr std::uint64_t PictureBytes(int width, int height) {
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u;
}

class BenchPicture {
 public:
  // `varied` fills with a picture-like mix of colours; otherwise white.
  BenchPicture(int width, int height, bool varied);
  BenchPicture(const BenchPicture&) = delete;
  BenchPicture& operator=(const BenchPicture&) = delete;
  ~BenchPicture();

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool ok() const { return bitmap_ != nullptr; }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// The pictures the raster cases share, made on first use.
struct SharedPictures {
  BenchPicture source{kWidth, kHeight, true};
  BenchPicture destination{kWidth, kHeight, false};
  BenchPicture turned{kHeight, kWidth, false};
  BenchPicture larger{kWidth + 50, kHeight + 50, false};
  BenchPicture smaller{kWidth - 50, kHeight - 50, false};
};
SharedPictures& Pictures();

}  // namespace brisvo::bench
