// Toolbar images are drawn pixel by pixel as text maps, one character a pixel, the way
// small button art is made by hand: every pixel placed, nothing smoothed.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "canvas.h"

namespace brisvo::artwork {

constexpr int kCellSize = 20;

using Cell = std::array<RgbByte, kCellSize * kCellSize>;
using CellMap = std::array<std::string_view, kCellSize>;

struct Ink {
  char symbol;
  RgbByte colour;
};

// Throws std::invalid_argument for a row of the wrong length or an unknown symbol.
Cell CellFromMap(const CellMap& rows, std::span<const Ink> inks);

// Left and right exchanged.
Cell Mirrored(const Cell& cell);

}  // namespace brisvo::artwork
