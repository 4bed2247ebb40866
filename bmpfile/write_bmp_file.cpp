// Writing a device bitmap as a BMP file, safely: a new file beside the target,
// flushed, then renamed over it.
#include <cstdio>
#include <string>

#include "bmpfile/packed_dib.h"

namespace {

// A new, empty file in the target's folder; INVALID_HANDLE_VALUE when none can be made.
HANDLE CreateSideFile(const std::string& target, std::string* sidePath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".saving-%d", attempt);
    *sidePath = target + suffix;
    HANDLE file =
        CreateFileA(sidePath->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // Only a name already taken is worth another try.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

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

  std::string sidePath;
  HANDLE file = CreateSideFile(path, &sidePath);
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

  if (!written || !closed || !MoveFileReplaceA(sidePath.c_str(), path)) {
    DeleteFileA(sidePath.c_str());
    return 0;
  }
  return 1;
}
