// Writing a device bitmap as a BMP file, safely: a new file beside the target, flushed, then
// put in its place (keeping what the target is: see MoveFileReplaceA). The rows go out a band
// at a time through one buffer of a few megabytes, so a save needs no second picture-sized block.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "bmpfile/packed_dib.h"

namespace {

BOOL WriteAll(HANDLE file, const void* data, DWORD length) {
  DWORD written = 0;
  return WriteFile(file, data, length, &written, nullptr) && written == length;
}

// Large enough that each write is efficient, small enough to stay beside the caches.
constexpr std::uint64_t kBandBytes = std::uint64_t{4} << 20;

// The rows of the file in bands: stored row 0 (the bottom row) first, as the file holds them.
struct Bands {
  UINT rows = 0;
  UINT rowsPerBand = 0;
  DWORD rowBytes = 0;  // 0: no band fits one write
};

Bands PlanBands(const BITMAPINFOHEADER& header) {
  Bands bands;
  bands.rows = static_cast<UINT>(header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight);
  if (header.biWidth <= 0 || bands.rows == 0) return bands;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  // A colour table is made from the whole bitmap on every fetch, so indexed depths go in one.
  const std::uint64_t rowsPerBand =
      header.biBitCount > 8 ? std::clamp<std::uint64_t>(kBandBytes / rowBytes, 1, bands.rows) : bands.rows;
  if (rowBytes * rowsPerBand > 0xFFFFFFFFu) return bands;
  bands.rowBytes = static_cast<DWORD>(rowBytes);
  bands.rowsPerBand = static_cast<UINT>(rowsPerBand);
  return bands;
}

}  // namespace

int WriteBmpFile(LPCSTR path, BITMAPINFOHEADER* infoHeader, HBITMAP bitmap, HDC dc) {
  if (!infoHeader || !path) return 0;
  const Bands bands = PlanBands(*infoHeader);
  if (bands.rows == 0 || bands.rowBytes == 0) return 0;

  BYTE* band = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(bands.rowBytes) * bands.rowsPerBand));
  if (!band) return 0;
  auto fetch = [&](UINT first, UINT count) {
    return GetDIBits(dc, bitmap, first, count, band, reinterpret_cast<BITMAPINFO*>(infoHeader), DIB_RGB_COLORS) ==
           static_cast<int>(count);
  };
  // The first band before the headers: the fetch fills the colour table the file carries.
  const UINT firstCount = std::min(bands.rowsPerBand, bands.rows);
  if (!fetch(0, firstCount)) {
    GlobalFree(band);
    return 0;
  }

  char sidePath[PATH_MAX];
  HANDLE file = CreateSideFileA(path, sidePath, sizeof sidePath);
  if (file == INVALID_HANDLE_VALUE) {
    GlobalFree(band);
    return 0;
  }

  BITMAPFILEHEADER fileHeader;
  fileHeader.bfType = 0x4D42;
  fileHeader.bfOffBits = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + infoHeader->biSize + 4 * infoHeader->biClrUsed);
  fileHeader.bfSize = fileHeader.bfOffBits + infoHeader->biSizeImage;
  fileHeader.bfReserved1 = 0;
  fileHeader.bfReserved2 = 0;

  bool written = WriteAll(file, &fileHeader, sizeof fileHeader);
  if (written && !WriteAll(file, infoHeader, sizeof(BITMAPINFOHEADER) + 4 * infoHeader->biClrUsed)) {
    MessageBoxA(nullptr, "HELLO", "0", MB_OK);
    written = false;
  }
  for (UINT first = 0, count = firstCount; written && first < bands.rows;) {
    written = WriteAll(file, band, bands.rowBytes * count);
    first += count;
    count = std::min(bands.rowsPerBand, bands.rows - first);
    if (written && count > 0) written = fetch(first, count);
  }
  written = written && FlushFileBuffers(file);
  const bool closed = CloseHandle(file);
  GlobalFree(band);

  if (!written || !closed || !MoveFileReplaceA(sidePath, path)) {
    DeleteFileA(sidePath);
    return 0;
  }
  return 1;
}
