// GetDIBits: a device bitmap as DIB rows in the format the info header asks for.
//
// The DIB has the bitmap's height: stored row 0 is the bitmap's bottom row (its top row
// for a negative biHeight). Rows are biWidth pixels, padded to 4 bytes with zeros; columns
// past the bitmap's width are zero bits. `bits` receives stored rows startScan onwards, as
// many as scanLines asks and the bitmap and biHeight both hold. Supported: BI_RGB at 1, 4,
// 8, 16 (5-5-5), 24 and 32 bits, DIB_RGB_COLORS. For 8 bits or fewer the colour table after
// the header is filled (2^n entries, or biClrUsed when smaller; see OutputPalette); other
// depths write no table.
//
// With bits null the call only describes: biBitCount 0 fills the header with the bitmap's
// own format; otherwise biSizeImage and the colour table are filled. The result is the
// number of rows copied (or that would be), 0 on failure.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "gdi/dib_format.h"
#include "gdi/dib_output_palette.h"
#include "gdi/dib_pack_rows.h"
#include "gdi/objects.h"
#include "gdi/parallel_rows.h"

namespace brisvo::gdi {
namespace {

constexpr std::uint64_t kAddressable = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());

bool IsSupportedOutputDepth(std::uint32_t bits) {
  switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

std::uint32_t SizeField(std::uint64_t bytes) {
  return bytes <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(bytes) : 0;
}

// biBitCount 0 with no buffer: the bitmap's own format, no colour table.
int DescribeBitmap(const Bitmap& bitmap, std::uint8_t* header) {
  WriteLe32(header + 4, static_cast<std::uint32_t>(bitmap.width));
  WriteLe32(header + 8, static_cast<std::uint32_t>(bitmap.height));
  WriteLe16(header + 12, 1);
  WriteLe16(header + 14, bitmap.bitsPerPixel);
  WriteLe32(header + 16, BI_RGB);
  const std::uint64_t rowBytes = DibRowBytes(static_cast<std::uint64_t>(bitmap.width), bitmap.bitsPerPixel);
  WriteLe32(header + 20, SizeField(rowBytes * static_cast<std::uint64_t>(bitmap.height)));
  WriteLe32(header + 32, 0);
  WriteLe32(header + 36, 0);
  return bitmap.height;
}

struct Request {
  std::int64_t width = 0;
  std::int64_t rows = 0;
  bool topDown = false;
  std::uint32_t bitCount = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t tableSize = 0;  // colour-table entries to fill
  std::uint64_t rowBytes = 0;
};

bool ReadRequest(const std::uint8_t* header, Request* request) {
  const std::int64_t width = static_cast<std::int32_t>(ReadLe32(header + 4));
  const std::int64_t height = static_cast<std::int32_t>(ReadLe32(header + 8));
  const std::uint32_t bitCount = ReadLe16(header + 14);
  // INT32_MIN has no positive counterpart in the header's own type.
  if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) return false;
  if (ReadLe32(header + 16) != BI_RGB || !IsSupportedOutputDepth(bitCount)) return false;
  request->width = width;
  request->topDown = height < 0;
  request->rows = height < 0 ? -height : height;
  request->bitCount = bitCount;
  request->sizeImage = ReadLe32(header + 20);
  request->rowBytes = DibRowBytes(static_cast<std::uint64_t>(width), bitCount);
  if (request->rowBytes > kAddressable / static_cast<std::uint64_t>(request->rows)) return false;
  if (bitCount <= 8) {
    const std::uint32_t full = 1u << bitCount;
    const std::uint32_t used = ReadLe32(header + 32);
    request->tableSize = used != 0 && used < full ? used : full;
  }
  return true;
}

void WriteColourTable(const OutputPalette& palette, std::uint8_t* table) {
  for (Pixel colour : palette.Table()) {
    table[0] = static_cast<std::uint8_t>(colour);
    table[1] = static_cast<std::uint8_t>(colour >> 8);
    table[2] = static_cast<std::uint8_t>(colour >> 16);
    table[3] = 0;
    table += 4;
  }
}

void CopyRows(const Surface& source, const Request& request, std::int64_t firstRow, std::int64_t lines,
              OutputPalette* palette, std::uint8_t* bits) {
  const auto columns = static_cast<std::size_t>(std::min<std::int64_t>(request.width, source.width));
  auto copyBand = [&](std::int64_t begin, std::int64_t end) {
    for (std::int64_t i = begin; i < end; ++i) {
      const std::int64_t stored = firstRow + i;
      const auto sourceRow = static_cast<int>(request.topDown ? stored : source.height - 1 - stored);
      const Pixel* pixels = source.Row(sourceRow);
      std::uint8_t* out = bits + static_cast<std::uint64_t>(i) * request.rowBytes;
      std::size_t written = 0;
      switch (request.bitCount) {
        case 16: written = Pack16Row(pixels, columns, out); break;
        case 24: written = Pack24Row(pixels, columns, out); break;
        case 32: written = Pack32Row(pixels, columns, out); break;
        default: written = PackIndexedRow(pixels, columns, request.bitCount, *palette, out); break;
      }
      std::memset(out + written, 0, static_cast<std::size_t>(request.rowBytes) - written);
    }
  };
  // The palette remembers the last colour it matched: indexed rows stay on one thread. A
  // save fetches a large picture a few megabytes at a time: each band is shared among the
  // cores when the whole picture would be, so the bands' size does not decide it.
  if (palette) {
    copyBand(0, lines);
    return;
  }
  const WrittenRows written{bits, static_cast<std::ptrdiff_t>(request.rowBytes), request.rowBytes};
  ForEachBand(lines, static_cast<std::uint64_t>(std::max(lines, request.rows)) * columns * sizeof(Pixel), written,
              copyBand);
}

}  // namespace
}  // namespace brisvo::gdi

using namespace brisvo::gdi;

int GetDIBits(HDC dc, HBITMAP bitmapHandle, UINT startScan, UINT scanLines, LPVOID bits, LPBITMAPINFO info,
              UINT usage) {
  if (!info || usage != DIB_RGB_COLORS || !FindDC(dc)) return 0;
  Bitmap* bitmap = FindBitmap(bitmapHandle);
  if (!bitmap || !bitmap->Pixels()) return 0;
  auto* header = reinterpret_cast<std::uint8_t*>(info);
  const std::uint32_t headerSize = ReadLe32(header);
  if (!IsInfoHeaderSize(headerSize)) return 0;
  if (ReadLe16(header + 14) == 0) return bits ? 0 : DescribeBitmap(*bitmap, header);

  Request request;
  if (!ReadRequest(header, &request)) return 0;
  const Surface source = bitmap->AsSurface();
  const std::int64_t firstRow = startScan;
  const std::int64_t lines =
      std::min({std::int64_t{scanLines}, std::int64_t{source.height} - firstRow, request.rows - firstRow});
  if (lines <= 0) return 0;
  const std::uint64_t wholeBytes = request.rowBytes * static_cast<std::uint64_t>(request.rows);
  // A nonzero biSizeImage is the caller's buffer: never write past it.
  if (bits && request.sizeImage != 0 && request.sizeImage < request.rowBytes * static_cast<std::uint64_t>(lines))
    return 0;

  std::optional<OutputPalette> palette;
  if (request.bitCount <= 8) {
    palette.emplace(source, request.tableSize);
    WriteColourTable(*palette, header + headerSize);
  }
  if (!bits || request.sizeImage == 0) WriteLe32(header + 20, SizeField(wholeBytes));
  if (!bits) return static_cast<int>(lines);
  CopyRows(source, request, firstRow, lines, palette ? &*palette : nullptr, static_cast<std::uint8_t*>(bits));
  return static_cast<int>(lines);
}
