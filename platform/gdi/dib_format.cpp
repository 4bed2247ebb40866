// Reading and checking DIB info headers. Every field is read byte by byte: a packed DIB's
// header sits 14 bytes into its block, so it is never aligned for 32-bit reads.
#include "gdi/dib_format.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace brisvo::gdi {
namespace {

// The 12-byte core header has 16-bit fields and no compression. kMasksInsideOffset is where the
// masks sit inside headers longer than 40 bytes.
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kOs2HeaderBytes = 64;
constexpr std::uint32_t kMasksInsideOffset = 40;

// Any other depth makes ParseDibHeader fail.
bool IsDrawableBitCount(std::uint32_t bits) {
  switch (bits) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

// The raw fields of either header form.
struct RawHeader {
  std::uint32_t size = 0;
  std::int64_t width = 0;
  // A negative value marks top-down rows; ParseDibHeader takes its magnitude as the row count.
  std::int64_t height = 0;  // signed for the long forms
  std::uint32_t planes = 0;
  std::uint32_t bitCount = 0;
  // The core form has no compression field, so it keeps this default.
  std::uint32_t compression = BI_RGB;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
};

// Refuses a header size it does not know, or fewer available bytes than the header claims. The
// core form leaves compression, sizeImage and clrUsed at their defaults.
bool ReadRawHeader(const std::uint8_t* p, std::size_t available, RawHeader* raw) {
  if (available < 4) return false;
  raw->size = ReadLe32(p);
  if (raw->size == kCoreHeaderBytes) {
    if (available < kCoreHeaderBytes) return false;
    raw->width = ReadLe16(p + 4);
    raw->height = ReadLe16(p + 6);
    raw->planes = ReadLe16(p + 8);
    raw->bitCount = ReadLe16(p + 10);
    return true;
  }
  if (!IsInfoHeaderSize(raw->size) || available < raw->size) return false;
  // The 32-bit fields are made signed before widening, so 0xFFFFFF9C reads as -100.
  raw->width = static_cast<std::int32_t>(ReadLe32(p + 4));
  raw->height = static_cast<std::int32_t>(ReadLe32(p + 8));
  raw->planes = ReadLe16(p + 12);
  raw->bitCount = ReadLe16(p + 14);
  raw->compression = ReadLe32(p + 16);
  raw->sizeImage = ReadLe32(p + 20);
  raw->clrUsed = ReadLe32(p + 32);
  return true;
}

bool MaskFitsPixel(std::uint32_t mask, std::uint32_t bitCount) {
  // A shift by 32 or more is undefined for a 32-bit value, hence the separate bitCount >= 32 case.
  return bitCount >= 32 || (mask >> bitCount) == 0;
}

bool SetMasks(std::uint32_t r, std::uint32_t g, std::uint32_t b, DibLayout* layout) {
  // Only the case where all three masks are zero is refused; a single zero mask is allowed.
  if ((r | g | b) == 0) return false;
  for (std::uint32_t mask : {r, g, b})
    if (!MaskFitsPixel(mask, layout->bitCount)) return false;
  return MakeChannelMask(r, &layout->red) && MakeChannelMask(g, &layout->green) && MakeChannelMask(b, &layout->blue);
}

// Picks the row encoding and the channel masks; false for a combination that cannot be drawn.
bool ChooseEncoding(const std::uint8_t* p, std::size_t available, const RawHeader& raw, DibLayout* layout) {
  const std::uint32_t bits = raw.bitCount;
  switch (raw.compression) {
    case BI_RGB:
      if (bits <= 8) {
        layout->encoding = DibEncoding::Indexed;
      } else if (bits == 24) {
        layout->encoding = DibEncoding::Rgb24;
      } else if (bits == 16) {
        layout->encoding = DibEncoding::Masked16;
        return SetMasks(0x7C00, 0x03E0, 0x001F, layout);
      } else {
        layout->encoding = DibEncoding::Masked32;
        return SetMasks(0xFF0000, 0x00FF00, 0x0000FF, layout);
      }
      return true;
    case BI_RLE8:
    case BI_RLE4: {
      const bool rle8 = raw.compression == BI_RLE8;
      // RLE needs the matching depth and bottom-up rows. It also needs a nonzero sizeImage,
      // because that size is the only length given for the compressed bits.
      if (bits != (rle8 ? 8u : 4u) || layout->topDown || raw.sizeImage == 0) return false;
      layout->encoding = rle8 ? DibEncoding::Rle8 : DibEncoding::Rle4;
      return true;
    }
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS: {
      if ((bits != 16 && bits != 32) || raw.size == kOs2HeaderBytes) return false;
      layout->encoding = bits == 16 ? DibEncoding::Masked16 : DibEncoding::Masked32;
      std::uint64_t maskOffset = kMasksInsideOffset;
      // After a 40-byte header the masks follow as a separate 12 or 16 bytes, which push the
      // colour table back. Longer headers hold them at offset 40, and ReadRawHeader has already
      // checked that their size is available.
      if (raw.size == kInfoHeaderBytes) {
        maskOffset = kInfoHeaderBytes;
        layout->masksBytes = raw.compression == BI_ALPHABITFIELDS ? 16 : 12;
        if (available < std::uint64_t{kInfoHeaderBytes} + layout->masksBytes) return false;
      }
      return SetMasks(ReadLe32(p + maskOffset), ReadLe32(p + maskOffset + 4), ReadLe32(p + maskOffset + 8), layout);
    }
    default:  // BI_JPEG, BI_PNG and anything unknown
      return false;
  }
}

}  // namespace

bool IsInfoHeaderSize(std::uint32_t size) {
  switch (size) {
    case 40:   // BITMAPINFOHEADER
    case 52:   // ... with red, green, blue masks
    case 56:   // ... and an alpha mask
    case 64:   // OS/2 2.x
    case 108:  // V4
    case 124:  // V5
      return true;
    default:
      return false;
  }
}

bool MakeChannelMask(std::uint32_t mask, ChannelMask* channel) {
  *channel = ChannelMask{};
  channel->mask = mask;
  if (mask == 0) return true;  // an absent channel reads as 0
  const std::uint32_t shift = static_cast<std::uint32_t>(std::countr_zero(mask));
  const std::uint32_t low = mask >> shift;
  // The test passes only when low is one run of bits: 0x03E0 gives shift 5 and low 0x1F and
  // passes, while 0x0500 gives low 0x5 and fails.
  if ((low & (low + 1)) != 0) return false;  // not one run of bits
  const std::uint32_t width = static_cast<std::uint32_t>(std::popcount(low));
  channel->shift = shift;
  channel->lowMask = low;
  channel->widthBits = width;
  // Wide channels keep their top 8 bits by dropping width - 8 low bits.
  if (width >= 8) {
    channel->multiplier = 1;
    channel->postShift = width - 8;
  } else {
    // Repeat the n bits until at least 8 are there, then drop the surplus low bits.
    const std::uint32_t copies = (8 + width - 1) / width;
    std::uint32_t multiplier = 0;
    for (std::uint32_t k = 0; k < copies; ++k) multiplier |= 1u << (k * width);
    channel->multiplier = multiplier;
    channel->postShift = copies * width - 8;
  }
  return true;
}

bool ParseDibHeader(const void* info, std::size_t bytesAvailable, DibLayout* layout) {
  if (!info || !layout) return false;
  const auto* p = static_cast<const std::uint8_t*>(info);
  RawHeader raw;
  if (!ReadRawHeader(p, bytesAvailable, &raw)) return false;

  DibLayout result;
  result.headerBytes = raw.size;
  result.core = raw.size == kCoreHeaderBytes;
  // Rejects a width of zero or less, a height of zero, and any plane count other than 1.
  if (raw.width <= 0 || raw.height == 0 || raw.planes != 1 || !IsDrawableBitCount(raw.bitCount)) return false;
  result.topDown = raw.height < 0;
  const std::int64_t rows = result.topDown ? -raw.height : raw.height;
  // A height of -2147483648 gives 2147483648 rows, which is refused.
  if (rows > std::numeric_limits<std::int32_t>::max()) return false;
  result.width = static_cast<std::int32_t>(raw.width);
  result.height = static_cast<std::int32_t>(rows);
  result.bitCount = static_cast<std::uint16_t>(raw.bitCount);
  result.compression = raw.compression;
  if (!ChooseEncoding(p, bytesAvailable, raw, &result)) return false;

  // Colour table: only what an index can reach is ever read.
  if (raw.bitCount <= 8) {
    const std::uint32_t full = 1u << raw.bitCount;
    // Core headers, and a clrUsed of 0 or over 2^bits, get the full 2^bits entries; a 4-bit DIB
    // with clrUsed 20 gets 16.
    result.paletteEntries = (result.core || raw.clrUsed == 0 || raw.clrUsed > full) ? full : raw.clrUsed;
    result.paletteEntryBytes = result.core ? 3 : 4;
  }
  // The colour table starts after the header and any separate masks.
  result.paletteOffset = std::uint64_t{raw.size} + result.masksBytes;
  result.headerAndTableBytes =
      result.paletteOffset + std::uint64_t{result.paletteEntries} * result.paletteEntryBytes;
  // With this check, BuildPaletteLut reads only bytes inside the given block.
  if (result.headerAndTableBytes > bytesAvailable) return false;

  constexpr std::uint64_t kAddressable = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
  result.rowBytes = DibRowBytes(static_cast<std::uint64_t>(result.width), raw.bitCount);
  if (result.encoding == DibEncoding::Rle8 || result.encoding == DibEncoding::Rle4) {
    // RLE rows have no fixed length, so the bits' size comes from sizeImage alone.
    result.bitsBytes = raw.sizeImage;
  } else {
    // Dividing before multiplying keeps rowBytes × height within ptrdiff_t without overflowing.
    if (result.rowBytes > kAddressable / static_cast<std::uint64_t>(result.height)) return false;
    result.bitsBytes = result.rowBytes * static_cast<std::uint64_t>(result.height);
  }
  *layout = result;
  return true;
}

// Runs the full header parse; on failure it returns false and leaves *bitsBytes unchanged.
bool DibBitsSize(const BITMAPINFO* info, std::size_t headerBytesAvailable, std::uint64_t* bitsBytes) {
  DibLayout layout;
  if (!bitsBytes || !ParseDibHeader(info, headerBytesAvailable, &layout)) return false;
  *bitsBytes = layout.bitsBytes;
  return true;
}

void BuildPaletteLut(const void* info, const DibLayout& layout, DibPaletteLut* lut) {
  // Indices beyond paletteEntries read as 0.
  lut->fill(0);
  const auto* table = static_cast<const std::uint8_t*>(info) + layout.paletteOffset;
  for (std::uint32_t i = 0; i < layout.paletteEntries && i < lut->size(); ++i) {
    // Entries store blue, green, red in that order; each is packed as 0x00RRGGBB, leaving the top
    // byte 0.
    const std::uint8_t* entry = table + std::uint64_t{i} * layout.paletteEntryBytes;
    (*lut)[i] = (Pixel{entry[2]} << 16) | (Pixel{entry[1]} << 8) | Pixel{entry[0]};
  }
}

}  // namespace brisvo::gdi
