// Row decoders. Rows are not aligned for word reads, so words are loaded with memcpy; each
// loop writes one 0x00RRGGBB word per pixel, and the byte and word loops have no branches.
#include "gdi/dib_rows.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "gdi/rgb24_shuffles.h"

namespace brisvo::gdi {

// Whole little-endian words are loaded with memcpy, which compiles to one plain load.
static_assert(std::endian::native == std::endian::little);
namespace {

template <unsigned Bits>
void DecodePackedIndices(const std::uint8_t* row, std::size_t first, std::size_t count, const Pixel* lut,
                         Pixel* out) {
  constexpr unsigned kPerByte = 8 / Bits;
  constexpr unsigned kIndexMask = (1u << Bits) - 1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t p = first + i;
    const unsigned shift = 8 - Bits - static_cast<unsigned>(p % kPerByte) * Bits;  // leftmost pixel in the high bits
    out[i] = lut[(row[p / kPerByte] >> shift) & kIndexMask];
  }
}

void DecodeIndices8(const std::uint8_t* row, std::size_t count, const Pixel* lut, Pixel* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = lut[row[i]];
}

void DecodeRgb24(const std::uint8_t* row, std::size_t count, Pixel* out) {
  std::size_t i = WidenRgb24Sixteens(row, count, out);
  // Four bytes at a time: the fourth is the next pixel's blue, so the last pixel, whose
  // fourth byte may lie past the data, is read on its own.
  for (; i + 1 < count; ++i) {
    std::uint32_t v;
    std::memcpy(&v, row + 3 * i, 4);
    out[i] = v & 0xFFFFFF;
  }
  if (i < count) {
    const std::uint8_t* last = row + 3 * i;
    out[i] = Pixel{last[0]} | (Pixel{last[1]} << 8) | (Pixel{last[2]} << 16);
  }
}

void DecodeDefault32(const std::uint8_t* row, std::size_t count, Pixel* out) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t v;
    std::memcpy(&v, row + 4 * i, 4);
    out[i] = v & 0xFFFFFF;
  }
}

template <unsigned Bytes>
void DecodeMasked(const std::uint8_t* row, std::size_t count, ChannelMask r, ChannelMask g, ChannelMask b,
                  Pixel* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = row + Bytes * i;
    std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t> v;
    std::memcpy(&v, p, Bytes);
    out[i] = (r.Scale(v) << 16) | (g.Scale(v) << 8) | b.Scale(v);
  }
}

bool IsDefault32(const DibLayout& layout) {
  return layout.red.mask == 0xFF0000 && layout.green.mask == 0x00FF00 && layout.blue.mask == 0x0000FF;
}

}  // namespace

void DecodeDibRow(const DibLayout& layout, const DibPaletteLut& lut, const std::uint8_t* row, std::size_t first,
                  std::size_t count, Pixel* out) {
  switch (layout.encoding) {
    case DibEncoding::Indexed:
      switch (layout.bitCount) {
        case 1: DecodePackedIndices<1>(row, first, count, lut.data(), out); break;
        case 2: DecodePackedIndices<2>(row, first, count, lut.data(), out); break;
        case 4: DecodePackedIndices<4>(row, first, count, lut.data(), out); break;
        default: DecodeIndices8(row + first, count, lut.data(), out); break;
      }
      break;
    case DibEncoding::Rgb24:
      DecodeRgb24(row + 3 * first, count, out);
      break;
    case DibEncoding::Masked16:
      DecodeMasked<2>(row + 2 * first, count, layout.red, layout.green, layout.blue, out);
      break;
    case DibEncoding::Masked32:
      if (IsDefault32(layout))
        DecodeDefault32(row + 4 * first, count, out);
      else
        DecodeMasked<4>(row + 4 * first, count, layout.red, layout.green, layout.blue, out);
      break;
    case DibEncoding::Rle8:
    case DibEncoding::Rle4:
      break;  // compressed pictures are drawn by the RLE walker
  }
}

}  // namespace brisvo::gdi
