/*
 * Tests bitmap, brush and region handles. They cover creation refusing bad sizes, a hook that
 * makes one chosen bitmap creation fail, GetObjectA's record for each depth, SelectObject handing
 * back what it replaced, and deletion of selected, stock, stale and null handles. Each test makes
 * its own memory context and deletes what it made.
 */
#include <gtest/gtest.h>

#include "gdi/objects.h"
#include "win32.h"

namespace {

TEST(GdiObjects, ZeroOrNegativeExtentGivesNoBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // Any width or height at or below zero must give null; the failing size is printed as width x
  // height.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {0, 0}})
    EXPECT_EQ(CreateCompatibleBitmap(dc, w, h), nullptr) << w << "x" << h;
  DeleteDC(dc);
}

// Sizes too large to allocate must come back as null from both creation calls.
TEST(GdiObjects, SizeThatCannotBeHeldReturnsNull) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0x7fffffff, 0x7fffffff), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr);  // 4 TiB
  EXPECT_EQ(CreateBitmap(0x7fffffff, 0x7fffffff, 1, 32, nullptr), nullptr);
  DeleteDC(dc);
}

TEST(GdiObjects, ACreationMadeToFailFailsAloneAndInItsTurn) {
  HDC dc = CreateCompatibleDC(nullptr);
  // With 2, the third creation from here is the one that fails (made[2]); the two after it succeed
  // again, so the failure is single and not sticky.
  brisvo::gdi::FailBitmapCreationForTests(2);
  HBITMAP made[5];
  for (HBITMAP& bitmap : made) bitmap = CreateCompatibleBitmap(dc, 4, 4);
  // -1 disarms the hook so creations in later tests are unaffected.
  brisvo::gdi::FailBitmapCreationForTests(-1);
  EXPECT_NE(made[0], nullptr);
  EXPECT_NE(made[1], nullptr);
  EXPECT_EQ(made[2], nullptr) << "the third creation is the one made to fail";
  EXPECT_NE(made[3], nullptr);
  EXPECT_NE(made[4], nullptr);
  for (HBITMAP bitmap : made)
    if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(GdiObjects, GetObjectDescribesEachDepth) {
  // Rows are padded to an even byte count. For 10 pixels, 1 bit gives 10 bits, which is 2 bytes. 4
  // bits gives 40 bits, 5 bytes, padded to 6. 24 bits gives 30 bytes.
  struct Case { UINT bits; LONG widthBytes; } cases[] = {{1, 2}, {4, 6}, {8, 10}, {16, 20}, {24, 30}, {32, 40}};
  for (const Case& c : cases) {
    HBITMAP bitmap = CreateBitmap(10, 3, 1, c.bits, nullptr);
    ASSERT_NE(bitmap, nullptr) << c.bits;
    BITMAP record{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(BITMAP), &record), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(record.bmWidth, 10);
    EXPECT_EQ(record.bmHeight, 3);
    EXPECT_EQ(record.bmPlanes, 1);
    EXPECT_EQ(record.bmBitsPixel, c.bits);
    EXPECT_EQ(record.bmWidthBytes, c.widthBytes) << c.bits;
    DeleteObject(bitmap);
  }
  // A depth of 7 bits and a plane count of 2 are both refused.
  EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 2, 8, nullptr), nullptr);
}

TEST(GdiObjects, CompatibleBitmapIsTwentyFourBits) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 5);
  BITMAP record{};
  ASSERT_NE(GetObjectA(bitmap, sizeof record, &record), 0);
  EXPECT_EQ(record.bmBitsPixel, 24);
  EXPECT_EQ(record.bmPlanes, 1);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(GdiObjects, SelectObjectReturnsWhatWasSelected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP a = CreateCompatibleBitmap(dc, 2, 2);
  HBITMAP b = CreateCompatibleBitmap(dc, 3, 3);
  // A new context already holds a bitmap, so this returns non-null; restoring it later frees a and
  // b for deletion.
  HGDIOBJ original = SelectObject(dc, a);
  EXPECT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(dc, b), a);
  EXPECT_EQ(SelectObject(dc, original), b);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // A new context starts with the stock white brush selected.
  EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, oldBrush), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, SelectedBitmapIsNotDeletedUntilReleased) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  HGDIOBJ original = SelectObject(dc, bitmap);
  // A bitmap still selected into a context cannot be deleted and stays readable; once swapped out,
  // deletion succeeds.
  EXPECT_FALSE(DeleteObject(bitmap));
  BITMAP record{};
  EXPECT_NE(GetObjectA(bitmap, sizeof record, &record), 0);
  SelectObject(dc, original);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(dc);
}

TEST(GdiObjects, NullAndDeletedHandlesFailCleanly) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  ASSERT_TRUE(DeleteObject(bitmap));
  ASSERT_TRUE(DeleteDC(dc));
  BITMAP record{};
  // Every call on a deleted, null or never-issued handle must fail with 0, FALSE or null.
  EXPECT_EQ(GetObjectA(bitmap, sizeof record, &record), 0);
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_EQ(SelectObject(nullptr, nullptr), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
  // A deleted context cannot serve as the model for a new bitmap.
  EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), nullptr);
  // A handle value that was never given out.
  EXPECT_EQ(GetObjectA(reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(0x12345)), sizeof record, &record), 0);
}

TEST(GdiObjects, StockObjectsSurviveDeletion) {
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  ASSERT_NE(black, nullptr);
  // Deleting a stock object reports success, yet the same handle is still returned and can still
  // be selected.
  EXPECT_TRUE(DeleteObject(black));
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(dc, black), nullptr);
  DeleteDC(dc);
}

}  // namespace

namespace {

// The rubber band's objects: a hatch brush and a region made and deleted on every mouse
// move. A brush deleted at the first move must stay dead however many moves follow.
TEST(GdiObjects, ABrushDeletedOnceStaysDeadWhileBandsComeAndGo) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  HBRUSH stale = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
  ASSERT_NE(stale, nullptr);
  ASSERT_TRUE(DeleteObject(stale));
  // Each of 20000 create-and-delete rounds gives a new brush or region the chance to reuse the
  // stale value; neither ever may.
  for (int move = 0; move < 20000; ++move) {
    HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    ASSERT_NE(brush, stale) << "move " << move;
    ASSERT_NE(reinterpret_cast<HGDIOBJ>(region), reinterpret_cast<HGDIOBJ>(stale)) << "move " << move;
    FrameRgn(dc, region, brush, 1, 1);
    DeleteObject(region);
    DeleteObject(brush);
  }
  // After all those rounds the stale handle still names nothing, so deleting it again fails.
  EXPECT_FALSE(DeleteObject(stale)) << "a stale handle names nothing";
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
