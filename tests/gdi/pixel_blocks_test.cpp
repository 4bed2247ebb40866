// Large pixel blocks: released ones are kept and handed to the next picture of about their
// size, and no more of them are kept than a picture's copies need; a fresh one is mapped in
// ahead of the transfer that first writes it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/large_blocks.h"
#include "gdi/objects.h"
#include "gdi/pixel_memory.h"
#include "win32.h"

namespace {

using brisvo::platform::KeptBlockCountForTests;

class PixelBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvo::platform::ReleaseKeptBlocks();
    dc = CreateCompatibleDC(nullptr);
  }
  void TearDown() override {
    DeleteDC(dc);
    brisvo::platform::ReleaseKeptBlocks();
  }
  // A picture of `megapixels` x 2^20 pixels (4 MB each), every pixel written.
  HBITMAP Picture(int megapixels, COLORREF colour) {
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1024, 1024 * megapixels);
    EXPECT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 1024, 1024 * megapixels};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    return bitmap;
  }
  HDC dc = nullptr;
};

TEST_F(PixelBlocks, AReleasedPictureIsKeptAndTakenByTheNextOfItsSize) {
  HBITMAP first = Picture(4, RGB(1, 2, 3));
  DeleteObject(first);
  EXPECT_EQ(KeptBlockCountForTests(), 1);
  HBITMAP second = Picture(4, RGB(9, 8, 7));
  EXPECT_EQ(KeptBlockCountForTests(), 0) << "the kept block is taken again";
  HGDIOBJ old = SelectObject(dc, second);
  EXPECT_EQ(GetPixel(dc, 1023, 4095), RGB(9, 8, 7));
  SelectObject(dc, old);
  DeleteObject(second);
}

TEST_F(PixelBlocks, AMuchSmallerPictureDoesNotSitOnALargeBlock) {
  DeleteObject(Picture(12, 0));
  HBITMAP small = Picture(3, 0);  // a quarter of the kept one
  EXPECT_EQ(KeptBlockCountForTests(), 1);
  DeleteObject(small);
  EXPECT_EQ(KeptBlockCountForTests(), 2);
}

TEST_F(PixelBlocks, NoMoreThanFourBlocksAreKept) {
  std::vector<HBITMAP> pictures;
  for (int i = 0; i < 6; ++i) pictures.push_back(Picture(3, RGB(i, i, i)));
  for (HBITMAP picture : pictures) DeleteObject(picture);
  EXPECT_EQ(KeptBlockCountForTests(), 4);
}

// A large bitmap is counted when made and has its block when first used, so a bitmap that
// replaces another of its size (a turned copy) reuses the block the other released.
TEST_F(PixelBlocks, ALargeBitmapHasItsBlockWhenFirstUsed) {
  const std::uint64_t held = brisvo::gdi::PixelMemoryHeld();
  HBITMAP old = Picture(4, RGB(1, 2, 3));
  brisvo::gdi::Pixel* oldPixels = brisvo::gdi::FindBitmap(old)->storage.get();
  ASSERT_NE(oldPixels, nullptr);

  HBITMAP replacement = CreateCompatibleBitmap(dc, 1024, 4096);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(brisvo::gdi::PixelMemoryHeld(), held + 2 * (std::uint64_t{16} << 20)) << "counted when made";
  EXPECT_EQ(brisvo::gdi::FindBitmap(replacement)->storage, nullptr) << "no block before its first use";

  DeleteObject(old);
  EXPECT_EQ(KeptBlockCountForTests(), 1);
  HGDIOBJ previous = SelectObject(dc, replacement);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 1024, 4096, WHITENESS));
  EXPECT_EQ(GetPixel(dc, 1023, 4095), RGB(255, 255, 255));
  SelectObject(dc, previous);
  EXPECT_EQ(brisvo::gdi::FindBitmap(replacement)->storage.get(), oldPixels) << "the released block serves";
  EXPECT_EQ(KeptBlockCountForTests(), 0);

  // Deleted before any use, a large bitmap gives its count back and leaves no block.
  HBITMAP unused = CreateCompatibleBitmap(dc, 1024, 4096);
  ASSERT_NE(unused, nullptr);
  DeleteObject(unused);
  EXPECT_EQ(KeptBlockCountForTests(), 0);
  DeleteObject(replacement);
  EXPECT_EQ(brisvo::gdi::PixelMemoryHeld(), held);
}

TEST_F(PixelBlocks, SmallBitmapsAreNotKept) {
  DeleteObject(CreateCompatibleBitmap(dc, 100, 100));
  EXPECT_EQ(KeptBlockCountForTests(), 0);
}

// The transfers that fill a whole picture (a decode, a copy, a fill, a stretch, a turn, a flip)
// map a fresh picture's memory in ahead of its rows, all of it once; one that writes a narrow
// part of each row leaves its pages to fault as they are written.
TEST_F(PixelBlocks, TransfersMapAFreshPictureInAheadOfItsRows) {
  constexpr int kWidth = 1024, kHeight = 4096;  // 16 MB
  constexpr std::uint64_t kBytes = std::uint64_t{kWidth} * kHeight * 4;
  // A 24-bit bottom-up DIB of one colour, for the decode.
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + std::size_t{kWidth} * 3 * kHeight);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  for (std::size_t i = sizeof(BITMAPINFOHEADER); i < dib.size(); i += 3) {
    dib[i] = 30;  // blue, green, red
    dib[i + 1] = 20;
    dib[i + 2] = 10;
  }
  struct Case {
    const char* name;
    int sourceWidth, sourceHeight;  // 0: no source picture
    std::function<BOOL(HDC destination, HDC source)> draw;
    bool wholeRows;
  } cases[] = {
      {"decode", 0, 0,
       [&](HDC d, HDC) {
         return SetDIBitsToDevice(d, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, dib.data() + sizeof(BITMAPINFOHEADER),
                                  reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) == kHeight;
       },
       true},
      {"copy", kWidth, kHeight, [](HDC d, HDC s) { return BitBlt(d, 0, 0, kWidth, kHeight, s, 0, 0, SRCCOPY); }, true},
      {"fill", 0, 0, [](HDC d, HDC) { return PatBlt(d, 0, 0, kWidth, kHeight, WHITENESS); }, true},
      {"stretch", kWidth / 2, kHeight / 2,
       [](HDC d, HDC s) { return StretchBlt(d, 0, 0, kWidth, kHeight, s, 0, 0, kWidth / 2, kHeight / 2, SRCCOPY); }, true},
      {"quarter turn", kHeight, kWidth,
       [](HDC d, HDC s) {
         const POINT turned[3] = {{0, kHeight}, {0, 0}, {kWidth, kHeight}};
         return PlgBlt(d, turned, s, 0, 0, kHeight, kWidth, nullptr, 0, 0);
       },
       true},
      {"flip", kWidth, kHeight,
       [](HDC d, HDC s) {
         const POINT flipped[3] = {{0, kHeight}, {kWidth, kHeight}, {0, 0}};
         return PlgBlt(d, flipped, s, 0, 0, kWidth, kHeight, nullptr, 0, 0);
       },
       true},
      {"narrow part of each row", kWidth, kHeight,
       [](HDC d, HDC s) { return BitBlt(d, 0, 0, kWidth / 4, kHeight, s, 0, 0, SRCCOPY); }, false},
  };
  for (const Case& c : cases) {
    brisvo::platform::ReleaseKeptBlocks();
    HDC sourceDC = CreateCompatibleDC(nullptr);
    HBITMAP source = nullptr;
    if (c.sourceWidth) {
      source = CreateCompatibleBitmap(sourceDC, c.sourceWidth, c.sourceHeight);
      ASSERT_NE(source, nullptr) << c.name;
      SelectObject(sourceDC, source);
      HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
      RECT all{0, 0, c.sourceWidth, c.sourceHeight};
      FillRect(sourceDC, &all, brush);
      DeleteObject(brush);
    }
    HBITMAP picture = CreateCompatibleBitmap(dc, kWidth, kHeight);
    ASSERT_NE(picture, nullptr) << c.name;
    HGDIOBJ old = SelectObject(dc, picture);
    const std::uint64_t before = brisvo::platform::MappedInBytesForTests();
    EXPECT_TRUE(c.draw(dc, sourceDC)) << c.name;
    const std::uint64_t mappedIn = brisvo::platform::MappedInBytesForTests() - before;
    EXPECT_EQ(mappedIn, c.wholeRows ? kBytes : 0) << c.name;
    const COLORREF expected = std::string(c.name) == "fill" ? RGB(255, 255, 255) : RGB(10, 20, 30);
    EXPECT_EQ(GetPixel(dc, 0, 0), expected) << c.name;
    EXPECT_EQ(GetPixel(dc, c.wholeRows ? kWidth - 1 : kWidth / 4 - 1, kHeight - 1), expected) << c.name;
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(sourceDC);
    if (source) DeleteObject(source);
  }
}

// A whole picture fetched as a DIB into a fresh global block: the block is mapped in ahead of
// its rows as well.
TEST_F(PixelBlocks, AFetchIntoAFreshGlobalBlockMapsItInAhead) {
  HBITMAP picture = Picture(4, RGB(10, 20, 30));  // 1024 x 4096
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 1024, 4096, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  constexpr std::uint64_t kBytes = std::uint64_t{1024} * 3 * 4096;
  auto* bits = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, kBytes));
  ASSERT_NE(bits, nullptr);
  const std::uint64_t before = brisvo::platform::MappedInBytesForTests();
  EXPECT_EQ(GetDIBits(dc, picture, 0, 4096, bits, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS), 4096);
  const std::uint64_t granule = brisvo::platform::kMapInGranuleBytes;
  EXPECT_EQ(brisvo::platform::MappedInBytesForTests() - before, (kBytes + granule - 1) / granule * granule);
  EXPECT_EQ(bits[0], 30);  // blue, green, red
  EXPECT_EQ(bits[kBytes - 1], 10);
  GlobalFree(bits);
  DeleteObject(picture);
}

}  // namespace
