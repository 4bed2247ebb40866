// The DIB format: reading and checking an info header (core or BITMAPINFOHEADER and its
// longer forms), and the sizes of everything it describes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gdi/objects.h"

namespace brisvo::gdi {

// How the rows of a DIB are encoded.
enum class DibEncoding : std::uint8_t {
  Indexed,   // 1, 2, 4 or 8 bits per pixel, indices into the colour table
  Rgb24,     // blue, green, red bytes
  Masked16,  // 16-bit little-endian words split by channel masks
  Masked32,  // 32-bit little-endian words split by channel masks
  Rle8,
  Rle4,
};

// One colour channel of a masked pixel, and how its bits widen to 8:
// value8 = (((pixel >> shift) & lowMask) * multiplier) >> postShift.
// A channel of n bits is read as the fraction v / (2^n - 1) and its first 8 binary digits
// are kept: narrow channels repeat their bits (5 bits 10110 -> 10110101), wide channels keep
// their top 8 bits. Full scale is always 255 and zero is 0.
struct ChannelMask {
  std::uint32_t mask = 0;  // as stored
  std::uint32_t shift = 0;
  std::uint32_t lowMask = 0;  // mask >> shift
  std::uint32_t widthBits = 0;
  std::uint32_t multiplier = 0;
  std::uint32_t postShift = 0;

  std::uint32_t Scale(std::uint32_t pixel) const { return (((pixel >> shift) & lowMask) * multiplier) >> postShift; }
};

// The channel description of `mask`, or false when its bits are not one contiguous run.
bool MakeChannelMask(std::uint32_t mask, ChannelMask* channel);

// Everything the drawing reads, as described by one info header. Offsets are from the
// first byte of the info header.
struct DibLayout {
  std::uint32_t headerBytes = 0;  // 12 (core), 40, 52, 56, 64, 108 or 124
  bool core = false;
  std::int32_t width = 0;   // always > 0
  std::int32_t height = 0;  // rows, always > 0
  bool topDown = false;     // rows stored from the top (negative biHeight)
  std::uint16_t bitCount = 0;
  std::uint32_t compression = BI_RGB;
  DibEncoding encoding = DibEncoding::Indexed;

  std::uint32_t masksBytes = 0;         // channel masks stored after a 40-byte header
  std::uint32_t paletteEntries = 0;     // entries the drawing reads; 0 above 8 bits
  std::uint32_t paletteEntryBytes = 4;  // 3 for a core header
  std::uint64_t paletteOffset = 0;
  std::uint64_t headerAndTableBytes = 0;  // header + masks + colour table

  std::uint64_t rowBytes = 0;   // one uncompressed row, padded to 4 bytes
  std::uint64_t bitsBytes = 0;  // uncompressed: rowBytes x height; RLE: biSizeImage

  ChannelMask red, green, blue;  // masked encodings only
};

// The sizes of the BITMAPINFOHEADER forms: 40, 52, 56, 64, 108, 124.
bool IsInfoHeaderSize(std::uint32_t size);

// Bytes of one uncompressed row: width x bit count rounded up to 32 bits.
constexpr std::uint64_t DibRowBytes(std::uint64_t width, std::uint64_t bitCount) {
  return ((width * bitCount + 31) / 32) * 4;
}

// Reads the info header at `info`, of which `bytesAvailable` bytes may be read (the header,
// the masks and colour table after it). Returns false, leaving `layout` unspecified, for a
// header that cannot be drawn: unknown header size, JPEG or PNG contents, width <= 0,
// height 0, planes other than 1, a bit count outside {1, 2, 4, 8, 16, 24, 32}, a compression
// that does not fit the bit count, top-down RLE, RLE with biSizeImage 0, masks that are not
// contiguous or do not fit the pixel, sizes beyond what memory can address, or a header,
// masks or colour table that do not lie inside `bytesAvailable`.
//
// A 64-byte header is the OS/2 form: its fields past byte 40 are not masks, and compression
// value 3 means a Huffman coding there, so BI_BITFIELDS is refused with it.
bool ParseDibHeader(const void* info, std::size_t bytesAvailable, DibLayout* layout);

// For file readers: the bytes of pixel data that drawing `info` reads from its bits pointer,
// after checking the header as ParseDibHeader does. `headerBytesAvailable` counts the bytes
// readable from `info` onwards.
bool DibBitsSize(const BITMAPINFO* info, std::size_t headerBytesAvailable, std::uint64_t* bitsBytes);

// The colour table as drawing words, 256 entries: table entries first, then black. An index
// beyond the table therefore draws black.
using DibPaletteLut = std::array<Pixel, 256>;
void BuildPaletteLut(const void* info, const DibLayout& layout, DibPaletteLut* lut);

// Little-endian reads from unaligned bytes.
inline std::uint32_t ReadLe16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}
inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void WriteLe16(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void WriteLe32(std::uint8_t* p, std::uint32_t value) {
  WriteLe16(p, value);
  WriteLe16(p + 2, value >> 16);
}

}  // namespace brisvo::gdi
