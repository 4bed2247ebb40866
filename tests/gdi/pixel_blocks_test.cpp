// Large pixel blocks: released ones are kept and handed to the next picture of about their
// size, and no more of them are kept than a picture's copies need.
#include <gtest/gtest.h>

#include <cstring>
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

}  // namespace
