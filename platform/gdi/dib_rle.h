// Run-length encoded DIBs (BI_RLE8, BI_RLE4).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/dib_draw_area.h"
#include "gdi/dib_format.h"

namespace brisvo::gdi {

// True when the stream of `size` bytes decodes within the picture: every code and absolute
// run (with its padding byte) lies inside the data, no run or delta passes the right edge
// or the top of the picture. A stream that ends without an end-of-picture mark is complete.
bool IsValidRleStream(const std::uint8_t* data, std::size_t size, const DibLayout& layout);

// Draws a stream that IsValidRleStream accepted. Pixels the stream skips (delta moves, rows
// ended early, the rest after end of picture) are drawn black, so the result never depends
// on what the surface held before.
void DrawRleStream(const std::uint8_t* data, std::size_t size, const DibLayout& layout, const DibPaletteLut& lut,
                   const DibDrawArea& area);

}  // namespace brisvo::gdi
