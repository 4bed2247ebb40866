// Row encoders for GetDIBits.
#include "gdi/dib_pack_rows.h"

#include <bit>
#include <cstring>

#include "gdi/rgb24_shuffles.h"

namespace brisvo::gdi {

// Little-endian words are stored with memcpy, which compiles to one plain store.
static_assert(std::endian::native == std::endian::little);

std::size_t PackIndexedRow(const Pixel* pixels, std::size_t count, unsigned bitCount, OutputPalette& palette,
                           std::uint8_t* out) {
  if (bitCount == 8) {
    for (std::size_t i = 0; i < count; ++i) out[i] = palette.IndexOf(pixels[i]);
    return count;
  }
  const unsigned perByte = 8 / bitCount;
  const std::size_t bytes = (count + perByte - 1) / perByte;
  for (std::size_t byte = 0; byte < bytes; ++byte) {
    unsigned value = 0;
    for (unsigned k = 0; k < perByte; ++k) {
      const std::size_t i = byte * perByte + k;
      const unsigned index = i < count ? palette.IndexOf(pixels[i]) : 0u;
      value |= index << (8 - bitCount * (k + 1));
    }
    out[byte] = static_cast<std::uint8_t>(value);
  }
  return bytes;
}

std::size_t Pack16Row(const Pixel* pixels, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const Pixel p = pixels[i];
    const auto word =
        static_cast<std::uint16_t>((((p >> 19) & 0x1F) << 10) | (((p >> 11) & 0x1F) << 5) | ((p >> 3) & 0x1F));
    std::memcpy(out + 2 * i, &word, 2);
  }
  return 2 * count;
}

std::size_t Pack24Row(const Pixel* pixels, std::size_t count, std::uint8_t* out) {
  std::size_t i = NarrowToRgb24Sixteens(pixels, count, out);
  // Four bytes at a time, each store's fourth byte overwritten by the next pixel; the last
  // pixel is stored alone so that nothing lands past its three bytes.
  for (; i + 1 < count; ++i) std::memcpy(out + 3 * i, &pixels[i], 4);
  if (i < count) {
    const Pixel last = pixels[i];
    std::uint8_t* end = out + 3 * i;
    end[0] = static_cast<std::uint8_t>(last);
    end[1] = static_cast<std::uint8_t>(last >> 8);
    end[2] = static_cast<std::uint8_t>(last >> 16);
  }
  return 3 * count;
}

std::size_t Pack32Row(const Pixel* pixels, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t word = pixels[i] & 0xFFFFFF;
    std::memcpy(out + 4 * i, &word, 4);
  }
  return 4 * count;
}

}  // namespace brisvo::gdi
