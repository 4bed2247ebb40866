// Writing a device bitmap as a BMP file, safely: a new file beside the target, flushed,
// then put in its place (keeping what the target is: see MoveFileReplaceA).
#include <climits>

#include "bmpfile/packed_dib.h"

namespace {

BOOL WriteAll(HANDLE file, const void* data, DWORD length) {
  DWORD written = 0;
  return WriteFile(file, data, length, &written, nullptr) && written == length;
}

}  // namespace

int WriteBmpFile(LPCSTR path, BITMAPINFOHEADER* infoHeader, HBITMAP bitmap, HDC dc) {
  if (!infoHeader || !path) return 0;

  BYTE* bits = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, infoHeader->biSizeImage));
  if (!bits) return 0;

  // All the rows: a count cut to 16 bits would leave the rows of a tall picture unfetched.
  if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(infoHeader->biHeight), bits,
                 reinterpret_cast<BITMAPINFO*>(infoHeader), DIB_RGB_COLORS)) {
    GlobalFree(bits);
    return 0;
  }

  char sidePath[PATH_MAX];
  HANDLE file = CreateSideFileA(path, sidePath, sizeof sidePath);
  if (file == INVALID_HANDLE_VALUE) {
    GlobalFree(bits);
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
  written = written && WriteAll(file, bits, infoHeader->biSizeImage) && FlushFileBuffers(file);
  const bool closed = CloseHandle(file);
  GlobalFree(bits);

  if (!written || !closed || !MoveFileReplaceA(sidePath, path)) {
    DeleteFileA(sidePath);
    return 0;
  }
  return 1;
}
