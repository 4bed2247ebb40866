// Row encoders for GetDIBits: device pixels to one stored DIB row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/dib_output_palette.h"
#include "gdi/objects.h"

namespace brisvo::gdi {

// Each writes `count` pixels at the start of `out` and returns the bytes it wrote. Indexed
// rows put the leftmost pixel in the high bits; the unused low bits of a last partial
// byte are zero. 16-bit rows are 5-5-5 little-endian words; 24 and 32-bit rows are blue,
// green, red (and a zero byte).
std::size_t PackIndexedRow(const Pixel* pixels, std::size_t count, unsigned bitCount, OutputPalette& palette,
                           std::uint8_t* out);
std::size_t Pack16Row(const Pixel* pixels, std::size_t count, std::uint8_t* out);
std::size_t Pack24Row(const Pixel* pixels, std::size_t count, std::uint8_t* out);
std::size_t Pack32Row(const Pixel* pixels, std::size_t count, std::uint8_t* out);

}  // namespace brisvo::gdi
