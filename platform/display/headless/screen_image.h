// A picture of the screen or of one window, and writers to look at it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gdi/surface.h"

namespace brisvo::display {

// Rows top-down, one 0x00RRGGBB word per pixel.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<gdi::Pixel> pixels;

  gdi::Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Binary PPM (P6): any image viewer or ImageMagick reads it. False when the file
// cannot be written.
bool WritePpm(const std::string& path, const ScreenImage& image);

// PNG with stored (uncompressed) deflate blocks: larger than it needs to be, but
// readable everywhere and without a compression library.
bool WritePng(const std::string& path, const ScreenImage& image);

}  // namespace brisvo::display
