// DIB transfer on an 8000 x 6000 picture. Counted, like the raster cases, by the device
// picture's bytes (four per pixel), which every one of them writes or reads whole.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_case.h"
#include "bench_cases.h"
#include "bench_picture.h"

namespace brisvo::bench {
namespace {

// A bottom-up BI_RGB DIB: header, colour table and rows in one block, as a packed DIB.
struct Dib {
  // Holds the header and any colour table; Info() and MutableInfo() view it as a BITMAPINFO.
  std::vector<unsigned char> info;
  std::unique_ptr<unsigned char[]> bits;
  std::size_t bitsBytes = 0;

  Dib(int width, int height, int bitCount) {
    // Only depths of 8 bits or fewer get a colour table: 8 bits gives 256 entries, 24 bits none.
    const int colours = bitCount <= 8 ? 1 << bitCount : 0;
    info.assign(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD), 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = BI_RGB;
    // Rows are padded to whole 32-bit words: 8000 pixels at 24 bits give (192000 + 31) / 32 * 4 =
    // 24000 bytes, at 8 bits 8000 bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    bitsBytes = rowBytes * static_cast<std::size_t>(height);
    header->biSizeImage = static_cast<DWORD>(bitsBytes);
    header->biClrUsed = static_cast<DWORD>(colours);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < colours; ++i)
      table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    bits.reset(new unsigned char[bitsBytes]);
    // Every byte is written here, before any timing, with a pattern that varies along the buffer.
    for (std::size_t i = 0; i < bitsBytes; ++i) bits[i] = static_cast<unsigned char>(i * 31 + (i >> 12));
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
  BITMAPINFO* MutableInfo() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
};

void AddSetDIBits(const char* name, int bitCount) {
  // Each iteration is counted as 8000 * 6000 * 4 = 192,000,000 bytes, and may take 3.0 times a
  // memcpy of them.
  AddCase(BenchCase{name, PictureBytes(kWidth, kHeight), 3.0}, [bitCount](benchmark::State& state) {
    SharedPictures& p = Pictures();
    // One DIB per bit count, indexed by the depth itself, made on the first run and kept for later
    // repetitions.
    static std::unique_ptr<Dib> dibs[33];
    if (!dibs[bitCount]) dibs[bitCount] = std::make_unique<Dib>(kWidth, kHeight, bitCount);
    const Dib& dib = *dibs[bitCount];
    if (!p.destination.ok()) {
      state.SkipWithError("could not create the picture");
      return;
    }
    int lines = kHeight;
    // The fewest rows any call reported is kept, so a single short call fails the whole run after
    // timing.
    for (auto _ : state)
      lines = std::min(lines, SetDIBitsToDevice(p.destination.dc(), 0, 0, kWidth, kHeight, 0, 0, 0, kHeight,
                                                dib.bits.get(), dib.Info(), DIB_RGB_COLORS));
    if (lines != kHeight) state.SkipWithError("SetDIBitsToDevice did not draw every row");
  });
}

void AddGetDIBits(const char* name) {
  AddCase(BenchCase{name, PictureBytes(kWidth, kHeight), 3.0}, [](benchmark::State& state) {
    SharedPictures& p = Pictures();
    static std::unique_ptr<Dib> dib;
    if (!dib) dib = std::make_unique<Dib>(kWidth, kHeight, 24);
    if (!p.source.ok()) {
      state.SkipWithError("could not create the picture");
      return;
    }
    int lines = kHeight;
    for (auto _ : state)
      lines = std::min(lines, GetDIBits(p.destination.dc(), p.source.bitmap(), 0, kHeight, dib->bits.get(),
                                        dib->MutableInfo(), DIB_RGB_COLORS));
    if (lines != kHeight) state.SkipWithError("GetDIBits did not read every row");
  });
}

}  // namespace

// Cases() lists these in this order, after any cases added before.
void AddDibCases() {
  AddSetDIBits("SetDIBitsToDevice 24-bit", 24);
  AddSetDIBits("SetDIBitsToDevice 8-bit", 8);
  AddGetDIBits("GetDIBits to 24-bit");
}

}  // namespace brisvo::bench
