// Where the parts of a packed DIB lie, and whether they all lie inside its block.
#include <cstdint>
#include <cstring>

#include "bmpfile/packed_dib.h"

namespace {

// Decides, in 64-bit arithmetic, whether a BMP file's header, masks, colour table and pixel data
// all fit inside the block read from disk, then reads header fields out for callers.
// GetPackedDibValues does no bounds checks of its own, so it relies on PackedDibFitsBlock having
// accepted the block first. Both read little-endian fields byte by byte, so neither depends on the
// block's alignment. Both tell the 12-byte core header from larger info headers by the header's
// first field.
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;

std::uint32_t ReadU32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool ValidBitCount(unsigned bitCount) {
  switch (bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

// Bytes of one stored row: padded to a multiple of 4.
std::uint64_t RowBytes(std::uint64_t width, unsigned bitCount) { return ((width * bitCount + 31) & ~31ull) / 8; }

}  // namespace

BOOL PackedDibFitsBlock(const BYTE* block, DWORD size) {
  // The block must hold the 14-byte file header plus the 4-byte header-size field that follows it,
  // so 18 bytes at least.
  if (!block || size < kFileHeaderSize + 4) return FALSE;
  const BYTE* header = block + kFileHeaderSize;
  const std::uint64_t headerSize = ReadU32(header);
  const std::uint64_t offBits = ReadU32(block + 10);
  // A core header is exactly 12 bytes; any other header must be at least 40, so sizes 13 to 39 are
  // refused.
  if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) return FALSE;
  if (kFileHeaderSize + headerSize > size) return FALSE;

  // Pixel data: rows x height when uncompressed (rowBytes != 0), else exactly compressedBytes.
  std::uint64_t width, height, tableBytes, maskBytes = 0, rowBytes = 0, compressedBytes = 0;
  if (headerSize == kCoreHeaderSize) {
    width = ReadU16(header + 4);
    height = ReadU16(header + 6);
    const unsigned bitCount = ReadU16(header + 10);
    // Core headers accept only depths 1, 4, 8 and 24.
    if (!ValidBitCount(bitCount) || bitCount == 2 || bitCount == 16 || bitCount == 32) return FALSE;
    if (width == 0 || height == 0) return FALSE;
    // Core colour entries are 3 bytes each, so 8 bits gives 256 * 3 = 768 table bytes.
    tableBytes = bitCount <= 8 ? (1ull << bitCount) * 3 : 0;
    rowBytes = RowBytes(width, bitCount);
  } else {
    const std::int32_t signedWidth = static_cast<std::int32_t>(ReadU32(header + 4));
    const std::int32_t signedHeight = static_cast<std::int32_t>(ReadU32(header + 8));
    const unsigned bitCount = ReadU16(header + 14);
    const std::uint32_t compression = ReadU32(header + 16);
    const std::uint32_t sizeImage = ReadU32(header + 20);
    const std::uint64_t colorsUsed = ReadU32(header + 32);
    // A negative height stands for top-down rows and is measured by its magnitude below; zero and
    // INT32_MIN are refused.
    if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN) return FALSE;
    if (!ValidBitCount(bitCount)) return FALSE;
    width = static_cast<std::uint64_t>(signedWidth);
    height = static_cast<std::uint64_t>(signedHeight < 0 ? -static_cast<std::int64_t>(signedHeight) : signedHeight);
    // Masks are counted separately only after a 40-byte header; a longer header already holds them
    // within headerSize.
    if (compression == BI_BITFIELDS && headerSize == kInfoHeaderSize) maskBytes = 12;
    if (compression == BI_ALPHABITFIELDS && headerSize == kInfoHeaderSize) maskBytes = 16;
    // A zero biClrUsed means the full 2^bitCount entries for depths up to 8, and no table above 8.
    const std::uint64_t entries = colorsUsed ? colorsUsed : (bitCount <= 8 ? (1ull << bitCount) : 0);
    tableBytes = entries * 4;
    switch (compression) {
      case BI_RGB:
      case BI_BITFIELDS:
      case BI_ALPHABITFIELDS:
        rowBytes = RowBytes(width, bitCount);
        break;
      case BI_RLE8:
      case BI_RLE4:
      case BI_JPEG:
      case BI_PNG:
        // Compressed data is exactly what biSizeImage says.
        if (sizeImage == 0) return FALSE;
        compressedBytes = sizeImage;
        break;
      default:
        return FALSE;
    }
  }
  // Each term is below 2^35, so the sum cannot wrap; the rows are compared by division.
  if (kFileHeaderSize + headerSize + maskBytes + tableBytes > size) return FALSE;
  // Checked first so the subtraction below cannot wrap.
  if (offBits > size) return FALSE;
  const std::uint64_t available = size - offBits;
  // Division keeps height * rowBytes from being formed: 100 rows of 12 bytes need available / 12
  // >= 100, which means 1200 bytes or more.
  if (rowBytes) return height <= available / rowBytes;
  return compressedBytes <= available;
}

void GetPackedDibValues(BYTE* dib, PACKED_DIB_VALUES* values) {
  std::memset(values, 0, sizeof *values);
  BYTE* header = dib + kFileHeaderSize;
  values->info = reinterpret_cast<BITMAPINFO*>(header);
  // bfOffBits was checked against the block size when the block was accepted.
  values->bits = dib + ReadU32(dib + 10);
  if (ReadU32(header) == kCoreHeaderSize) {
    values->coreHeader = TRUE;
    values->width = ReadU16(header + 4);
    values->height = ReadU16(header + 6);
    values->bitCount = ReadU16(header + 10);
    // The core header has no image-size field: the rows' own byte count stands for it.
    values->imageSize =
        static_cast<DWORD>(RowBytes(static_cast<std::uint64_t>(values->width), values->bitCount) * values->height);
  } else {
    values->width = static_cast<LONG>(ReadU32(header + 4));
    const LONG height = static_cast<LONG>(ReadU32(header + 8));
    // Same magnitude rule as the fit test; INT32_MIN never reaches here because that test refused
    // it.
    values->height = height < 0 ? -height : height;
    values->bitCount = ReadU16(header + 14);
    values->imageSize = ReadU32(header + 20);
  }
}
