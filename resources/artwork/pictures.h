// One function per picture of the program. Each draws the same pixels on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "text.h"

namespace brisvo::artwork {

struct RgbaByte {
  RgbByte colour;
  std::uint8_t alpha = 0;
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // top row first
  std::vector<RgbByte> palette;       // at most 256 colours
};

IndexedPicture DrawToolbarStrip();  // 117
Canvas DrawSplash(const Fonts& fonts);   // 143
Canvas DrawIcon();                       // 147, transparent parts in the key colour
// The icon for the desktop's icon theme: size x size, top row first, alpha from the tile's edge.
std::vector<RgbaByte> DrawDesktopIcon(int size);
Canvas DrawAbout(const Fonts& fonts);    // 148
Canvas DrawCredits(const Fonts& fonts);  // 151

}  // namespace brisvo::artwork
