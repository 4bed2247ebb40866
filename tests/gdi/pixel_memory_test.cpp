// Pixel memory is counted as a running total against one limit: bitmaps that each fit but
// together would not are refused, and what a deleted bitmap held is given back.
#include <gtest/gtest.h>

#include "gdi/pixel_memory.h"
#include "win32.h"

namespace {

using brisvo::gdi::PixelMemoryHeld;
using brisvo::gdi::PixelMemoryLimit;
using brisvo::gdi::SetPixelMemoryLimitForTests;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

class PixelMemory : public testing::Test {
 protected:
  void SetUp() override { dc = CreateCompatibleDC(nullptr); }
  void TearDown() override {
    SetPixelMemoryLimitForTests(0);
    DeleteDC(dc);
  }
  HDC dc = nullptr;
};

TEST_F(PixelMemory, BitmapsThatTogetherPassTheLimitAreRefused) {
  const std::uint64_t before = PixelMemoryHeld();
  SetPixelMemoryLimitForTests(before + 10 * kMiB);
  // 1024 x 1024 pixels of four bytes: 4 MiB each.
  HBITMAP first = CreateCompatibleBitmap(dc, 1024, 1024);
  HBITMAP second = CreateBitmap(1024, 1024, 1, 24, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(PixelMemoryHeld(), before + 8 * kMiB);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 1024, 1024), nullptr) << "12 MiB would pass the 10 MiB limit";
  EXPECT_EQ(PixelMemoryHeld(), before + 8 * kMiB) << "a refused bitmap holds nothing";
  // Small ones still fit in what is left.
  HBITMAP small = CreateCompatibleBitmap(dc, 512, 512);
  EXPECT_NE(small, nullptr);
  DeleteObject(small);

  DeleteObject(first);
  EXPECT_EQ(PixelMemoryHeld(), before + 4 * kMiB) << "deleting gives the bytes back";
  HBITMAP third = CreateCompatibleBitmap(dc, 1024, 1024);
  EXPECT_NE(third, nullptr);
  DeleteObject(third);
  DeleteObject(second);
  EXPECT_EQ(PixelMemoryHeld(), before);
}

TEST_F(PixelMemory, ABitmapSelectedIntoAContextIsGivenBackWhenFinallyDeleted) {
  const std::uint64_t before = PixelMemoryHeld();
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 100);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DeleteObject(bitmap);  // still selected: lives on until released
  SelectObject(dc, old);
  DeleteObject(bitmap);
  EXPECT_EQ(PixelMemoryHeld(), before);
}

TEST_F(PixelMemory, TheMachinesLimitLeavesAReserveAndCountsEveryBitmap) {
  const std::uint64_t physical =
      static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t room = PixelMemoryLimit() - PixelMemoryHeld();
  ASSERT_GT(room, 0u);
  EXPECT_LT(PixelMemoryLimit(), physical);
  // Two bitmaps of just over half the room each fit alone (their pages are never touched),
  // but not together.
  constexpr int kWidth = 16384;
  const std::uint64_t rows = room / 2 / (kWidth * 4) + 1;
  ASSERT_LT(rows, 0x7fffffffu);
  HBITMAP first = CreateCompatibleBitmap(dc, kWidth, static_cast<int>(rows));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, kWidth, static_cast<int>(rows)), nullptr);
  DeleteObject(first);
}

}  // namespace
