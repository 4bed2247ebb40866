// Large pixel blocks: released ones are kept and handed to the next picture of about their
// size, and no more of them are kept than a picture's copies need.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi/objects.h"
#include "gdi/pixel_blocks.h"
#include "win32.h"

namespace {

using brisvo::gdi::KeptBlockCountForTests;

class PixelBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvo::gdi::ReleaseKeptBlocks();
    dc = CreateCompatibleDC(nullptr);
  }
  void TearDown() override {
    DeleteDC(dc);
    brisvo::gdi::ReleaseKeptBlocks();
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

TEST_F(PixelBlocks, SmallBitmapsAreNotKept) {
  DeleteObject(CreateCompatibleBitmap(dc, 100, 100));
  EXPECT_EQ(KeptBlockCountForTests(), 0);
}

}  // namespace
