// Reading a BMP file whole into one block: one open, one read, four acceptance tests.
#include "bmpfile/packed_dib.h"

BYTE* ReadBmpFile(LPCSTR path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;

  DWORD sizeHigh = 0;
  const DWORD size = GetFileSize(file, &sizeHigh);
  if (sizeHigh != 0 || size == INVALID_FILE_SIZE) {
    CloseHandle(file);
    return nullptr;
  }

  // A fixed global block: the platform has a large one filled in one call rather than a page
  // at a time while the read runs. An empty file is rejected by the tests below.
  BYTE* block = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, size));
  if (!block) {
    CloseHandle(file);
    return nullptr;
  }

  DWORD read = 0;
  const BOOL readOk = ReadFile(file, block, size, &read, nullptr);
  CloseHandle(file);

  const bool accepted = readOk && read == size && size >= 6 && block[0] == 'B' && block[1] == 'M' &&
                        (static_cast<DWORD>(block[2]) | static_cast<DWORD>(block[3]) << 8 |
                         static_cast<DWORD>(block[4]) << 16 | static_cast<DWORD>(block[5]) << 24) == size &&
                        PackedDibFitsBlock(block, size);
  if (!accepted) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}
