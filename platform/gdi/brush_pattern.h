// A brush expanded to the 8 x 8 pixels it paints, aligned to a context's origin.
//
// Cell [y & 7][x & 7] is the brush's pixel at logical (x, y) of the context, so a pattern
// starts afresh at logical (0, 0) whatever part of the surface the context covers.
//
// Hatch lines (one line of each direction per 8 x 8 cell, in the brush colour; every other
// pixel takes the context's background colour):
//   HS_HORIZONTAL  row 7                     HS_VERTICAL   column 7
//   HS_FDIAGONAL   x == y, "\" down to the right
//   HS_BDIAGONAL   x + y == 7, "/" up to the right
//   HS_CROSS       row 7 and column 7        HS_DIAGCROSS  both diagonals
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/clip.h"
#include "gdi/objects.h"

namespace brisvo::gdi {

struct BrushPattern {
  bool paints = false;  // a null brush paints nothing
  Pixel cells[8][8] = {};

  // The eight pixels that repeat along a row starting at logical (x, y): element k is the
  // pattern's pixel at logical (x + k, y).
  void RowFrom(std::int64_t logicalX, std::int64_t logicalY, Pixel out[8]) const {
    const Pixel* row = cells[logicalY & 7];
    for (std::int64_t k = 0; k < 8; ++k) out[k] = row[(logicalX + k) & 7];
  }
};

// Whether cell (row, column) of a hatch style lies on one of its lines.
bool OnHatchLine(int style, int row, int column);

BrushPattern SolidPattern(Pixel colour);

// The pattern of a brush drawn on a context whose background colour is `background`;
// nothing for a null or deleted handle.
std::optional<BrushPattern> PatternOfBrush(HBRUSH brush, COLORREF background);

// Paints `logical` (a rectangle of the context, right and bottom excluded) with the pattern,
// inside the context's clip.
void PaintPattern(const Target& target, const Rect64& logical, const BrushPattern& pattern);

}  // namespace brisvo::gdi
