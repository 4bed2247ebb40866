// libFuzzer target: a BMP file's bytes go through everything the viewer does with a file.
// Read with ReadBmpFile; what is accepted is drawn with SetDIBitsToDevice into a device
// bitmap, read back with GetDIBits at every depth, and (small pictures) saved with
// WriteBmpFile and read again, which must give the same pixels.
//
// Built twice: bmp_fuzz lets pictures of up to 64K pixels through, bmp_fuzz_large (with
// BRISVO_FUZZ_LARGE_PICTURES) up to 8192 pixels a side, so the large-picture paths run too.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bmpfile/packed_dib.h"

namespace {

#ifdef BRISVO_FUZZ_LARGE_PICTURES
constexpr long long kMaxSide = 8192;
constexpr long long kMaxPixels = 8192LL * 8192LL;
#else
constexpr long long kMaxSide = 4096;
constexpr long long kMaxPixels = 65536;
#endif
// Saving goes through the disk: only pictures this small are saved and read back.
constexpr long long kMaxSavedPixels = 65536;

std::string folder;
std::string inputPath;
std::string savedPath;

void RemoveFolder() {
  std::remove(inputPath.c_str());
  std::remove(savedPath.c_str());
  rmdir(folder.c_str());
}

bool WriteInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(inputPath.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

// A header for GetDIBits at `bits` per pixel, with room for the largest colour table.
struct ReadBackInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

std::vector<std::uint8_t> ReadBack(HDC dc, HBITMAP bitmap, int width, int height, WORD bits) {
  ReadBackInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = bits;
  info.header.biCompression = BI_RGB;
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) & ~std::size_t{31}) / 8;
  std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
  if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), rows.data(), reinterpret_cast<BITMAPINFO*>(&info),
                 DIB_RGB_COLORS))
    rows.clear();
  return rows;
}

// Draws a packed DIB as the viewer's load step does: whole, at actual size.
HBITMAP DrawPackedDib(HDC dc, const PACKED_DIB_VALUES& values) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc, values.width, values.height);
  if (!bitmap) return nullptr;
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(values.width), static_cast<DWORD>(values.height), 0, 0, 0,
                    static_cast<UINT>(values.height), values.bits, values.info, DIB_RGB_COLORS);
  SelectObject(dc, previous);
  return bitmap;
}

// A second draw with a band and offsets taken from the input, as other callers ask.
void DrawBand(HDC dc, HBITMAP bitmap, const PACKED_DIB_VALUES& values, const std::uint8_t* data, std::size_t size) {
  const std::uint8_t a = data[size - 1], b = data[size / 2], c = data[size / 3];
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetDIBitsToDevice(dc, (a & 15) - 8, (b & 15) - 8, static_cast<DWORD>(values.width) + (c & 7),
                    static_cast<DWORD>(values.height) + (a >> 5), (b >> 4) - 4, (c >> 3) - 8, c & 31,
                    static_cast<UINT>(values.height) / (1 + (a & 3)), values.bits, values.info, DIB_RGB_COLORS);
  SelectObject(dc, previous);
}

void SaveAndCompare(HDC dc, HBITMAP drawn, int width, int height) {
  BITMAPINFOHEADER* header = MakeInfoHeader(drawn);
  if (!header) return;
  const int written = WriteBmpFile(savedPath.c_str(), header, drawn, dc);
  LocalFree(header);
  if (!written) {
    std::fprintf(stderr, "WriteBmpFile failed on a %d x %d picture\n", width, height);
    std::abort();
  }
  BYTE* reread = ReadBmpFile(savedPath.c_str());
  if (!reread) {
    std::fprintf(stderr, "a saved %d x %d picture is not read back\n", width, height);
    std::abort();
  }
  PACKED_DIB_VALUES values;
  GetPackedDibValues(reread, &values);
  if (values.width != width || values.height != height) {
    std::fprintf(stderr, "saved %d x %d, read back %d x %d\n", width, height, static_cast<int>(values.width),
                 static_cast<int>(values.height));
    std::abort();
  }
  HBITMAP redrawn = DrawPackedDib(dc, values);
  if (redrawn) {
    if (ReadBack(dc, drawn, width, height, 32) != ReadBack(dc, redrawn, width, height, 32)) {
      std::fprintf(stderr, "a saved %d x %d picture reads back with other pixels\n", width, height);
      std::abort();
    }
    DeleteObject(redrawn);
  }
  std::free(reread);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Memory-backed where the host has it: every save flushes, and a disk makes that slow.
  char inMemory[] = "/dev/shm/brisvo-fuzz-XXXXXX";
  char onDisk[] = "/tmp/brisvo-fuzz-XXXXXX";
  const char* pattern = mkdtemp(inMemory);
  if (!pattern) pattern = mkdtemp(onDisk);
  if (!pattern) return 0;
  folder = pattern;
  inputPath = folder + "/input.bmp";
  savedPath = folder + "/saved.bmp";
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || !WriteInput(data, size)) return 0;
  BYTE* dib = ReadBmpFile(inputPath.c_str());
  if (!dib) return 0;
  PACKED_DIB_VALUES values;
  GetPackedDibValues(dib, &values);
  const long long pixels = static_cast<long long>(values.width) * values.height;
  if (values.width <= 0 || values.height <= 0 || values.width > kMaxSide || values.height > kMaxSide ||
      pixels > kMaxPixels) {
    std::free(dib);
    return 0;
  }

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP drawn = DrawPackedDib(dc, values);
  if (drawn) {
    const int width = static_cast<int>(values.width), height = static_cast<int>(values.height);
    for (WORD bits : {1, 4, 8, 16, 24, 32}) (void)ReadBack(dc, drawn, width, height, bits);
    if (pixels <= kMaxSavedPixels) SaveAndCompare(dc, drawn, width, height);
    DrawBand(dc, drawn, values, data, size);
    DeleteObject(drawn);
  }
  DeleteDC(dc);
  std::free(dib);
  return 0;
}
