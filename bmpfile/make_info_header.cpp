// Describing a device bitmap as an uncompressed DIB at its own depth.
#include "bmpfile/packed_dib.h"

namespace {

// The bitmap's depth rounded up to one a DIB can hold.
WORD RoundedBitCount(WORD planesTimesBits) {
  if (planesTimesBits == 1) return 1;
  if (planesTimesBits <= 4) return 4;
  if (planesTimesBits <= 8) return 8;
  if (planesTimesBits <= 16) return 16;
  if (planesTimesBits <= 24) return 24;
  return 32;
}

}  // namespace

BITMAPINFOHEADER* MakeInfoHeader(HBITMAP bitmap) {
  BITMAP record;
  if (!GetObjectA(bitmap, sizeof record, &record)) return nullptr;

  const WORD rounded = RoundedBitCount(static_cast<WORD>(record.bmPlanes * record.bmBitsPixel));
  const SIZE_T length = sizeof(BITMAPINFOHEADER) + (rounded < 24 ? sizeof(RGBQUAD) * (SIZE_T{1} << rounded) : 0);
  auto* header = static_cast<BITMAPINFOHEADER*>(LocalAlloc(LPTR, length));
  if (!header) return nullptr;

  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = record.bmWidth;
  header->biHeight = record.bmHeight;
  header->biPlanes = record.bmPlanes;
  header->biBitCount = record.bmBitsPixel;
  header->biCompression = BI_RGB;
  // Signed 32-bit arithmetic, kept in 64 bits until the sizes are known to fit.
  const long long rowBytes = ((static_cast<long long>(header->biWidth) * rounded + 31) & ~31LL) / 8;
  const long long imageSize = rowBytes * header->biHeight;
  if (imageSize <= 0 || imageSize > 0x7FFFFFFF) {
    // A picture whose rows cannot be counted in 32 bits cannot be a BMP file.
    LocalFree(header);
    return nullptr;
  }
  header->biSizeImage = static_cast<DWORD>(imageSize);
  header->biXPelsPerMeter = 0;
  header->biYPelsPerMeter = 0;
  if (rounded < 24) header->biClrUsed = 1u << rounded;
  header->biClrImportant = 0;
  return header;
}
