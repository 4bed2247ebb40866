// 24-bit rows to pixel words and back, sixteen pixels (48 bytes) a step with byte shuffles
// where the processor has them. On a whole picture these loops are bound by memory, yet
// once its rows are shared among the cores they run in about half the time of a word at
// a time. Each converts the longest multiple of 16 leading pixels it can and returns how
// many that was (0 without shuffles); the caller's own loop does the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/surface.h"

namespace brisvo::gdi {

// Pixels from `count` blue, green, red triples.
std::size_t WidenRgb24Sixteens(const std::uint8_t* row, std::size_t count, Pixel* out);

// Blue, green, red triples from `count` pixels; writes exactly 3 bytes for each.
std::size_t NarrowToRgb24Sixteens(const Pixel* pixels, std::size_t count, std::uint8_t* out);

}  // namespace brisvo::gdi
