// Row decoders for uncompressed DIBs: one call per row, a tight loop per format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/dib_format.h"

namespace brisvo::gdi {

// Decodes pixels [first, first + count) of one stored row into `out`. The row must hold at
// least layout.rowBytes bytes; only the bytes of those pixels are read. `lut` is used by the
// indexed encoding only.
void DecodeDibRow(const DibLayout& layout, const DibPaletteLut& lut, const std::uint8_t* row, std::size_t first,
                  std::size_t count, Pixel* out);

}  // namespace brisvo::gdi
