// The large-block pool: blocks on huge-page boundaries, kept once released, handed to the
// next block of about their size, and grown when a little too small, so that only the
// growth is fresh memory; kept blocks offered to the system only when asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/large_blocks.h"
#include "support/lazy_free.h"

namespace {

using brisvo::platform::FreshBlockBytesForTests;
using brisvo::platform::GiveBackLargeBlock;
using brisvo::platform::KeptBlockCountForTests;
using brisvo::platform::TakeLargeBlock;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

class LargeBlocks : public ::testing::Test {
 protected:
  void SetUp() override { brisvo::platform::ReleaseKeptBlocks(); }
  void TearDown() override { brisvo::platform::ReleaseKeptBlocks(); }
};

bool OnAHugePage(const void* block) {
  return reinterpret_cast<std::uintptr_t>(block) % brisvo::platform::kHugePageBytes == 0;
}

TEST_F(LargeBlocks, ABlockStartsOnAHugePageAndHoldsItsWholeSize) {
  for (std::uint64_t bytes : {8 * kMiB, 8 * kMiB + 1, 37 * kMiB + 5}) {
    brisvo::platform::ReleaseKeptBlocks();
    const std::uint64_t fresh = FreshBlockBytesForTests();
    void* block = TakeLargeBlock(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_TRUE(OnAHugePage(block)) << bytes;
    EXPECT_EQ(FreshBlockBytesForTests() - fresh, brisvo::platform::LargeBlockCapacity(bytes)) << bytes;
    std::memset(block, 0x5A, static_cast<std::size_t>(bytes));
    EXPECT_TRUE(GiveBackLargeBlock(block)) << bytes;
  }
}

TEST_F(LargeBlocks, AKeptBlockAlmostLargeEnoughIsGrownAndOnlyTheGrowthIsFresh) {
  void* first = TakeLargeBlock(24 * kMiB);
  ASSERT_NE(first, nullptr);
  std::memset(first, 0x11, 24 * kMiB);
  ASSERT_TRUE(GiveBackLargeBlock(first));
  ASSERT_EQ(KeptBlockCountForTests(), 1);

  const std::uint64_t fresh = FreshBlockBytesForTests();
  void* grown = TakeLargeBlock(32 * kMiB);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(OnAHugePage(grown));
  EXPECT_EQ(KeptBlockCountForTests(), 0) << "the kept block was taken";
  EXPECT_EQ(FreshBlockBytesForTests() - fresh, 8 * kMiB) << "only the growth is fresh";
  std::memset(grown, 0x22, 32 * kMiB);
  EXPECT_EQ(static_cast<unsigned char*>(grown)[32 * kMiB - 1], 0x22);
  ASSERT_TRUE(GiveBackLargeBlock(grown));

  // Kept at its new size, it is taken again whole.
  void* again = TakeLargeBlock(32 * kMiB);
  EXPECT_EQ(FreshBlockBytesForTests() - fresh, 8 * kMiB);
  EXPECT_TRUE(GiveBackLargeBlock(again));
}

// A kept block serves a smaller block of at least half its size, and goes back to the pool
// at its whole size: a later block of that size takes it with no fresh memory.
TEST_F(LargeBlocks, AKeptBlockTakenForLessIsKeptAtItsWholeSize) {
  ASSERT_TRUE(GiveBackLargeBlock(TakeLargeBlock(24 * kMiB)));
  const std::uint64_t fresh = FreshBlockBytesForTests();
  void* smaller = TakeLargeBlock(16 * kMiB);
  ASSERT_NE(smaller, nullptr);
  EXPECT_EQ(KeptBlockCountForTests(), 0);
  std::memset(smaller, 0x33, 16 * kMiB);
  ASSERT_TRUE(GiveBackLargeBlock(smaller));
  void* whole = TakeLargeBlock(24 * kMiB);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(FreshBlockBytesForTests(), fresh);
  std::memset(whole, 0x44, 24 * kMiB);
  EXPECT_TRUE(GiveBackLargeBlock(whole));
}

TEST_F(LargeBlocks, AKeptBlockUnderHalfTheSizeAskedIsLeftAlone) {
  ASSERT_TRUE(GiveBackLargeBlock(TakeLargeBlock(8 * kMiB)));
  const std::uint64_t fresh = FreshBlockBytesForTests();
  void* block = TakeLargeBlock(24 * kMiB);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(FreshBlockBytesForTests() - fresh, 24 * kMiB);
  EXPECT_EQ(KeptBlockCountForTests(), 1);
  EXPECT_TRUE(GiveBackLargeBlock(block));
}

// A released block keeps its pages for the next command that takes it; only when the program
// goes idle may the system take them back, and the block is still there to be reused.
TEST_F(LargeBlocks, AKeptBlockIsOfferedToTheSystemOnlyWhenAsked) {
  constexpr std::uint64_t kBytes = 16 * kMiB;
  void* block = TakeLargeBlock(kBytes);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x55, kBytes);
  ASSERT_TRUE(GiveBackLargeBlock(block));
  EXPECT_EQ(brisvo::testing::LazyFreeBytesAround(block), 0u) << "offered when given back";

  brisvo::platform::OfferKeptBlocks();
  // The kernel counts a few pages late (they wait in per-core batches): most of the block.
  EXPECT_GT(brisvo::testing::LazyFreeBytesAround(block), kBytes / 2);
  EXPECT_EQ(KeptBlockCountForTests(), 1);

  const std::uint64_t fresh = FreshBlockBytesForTests();
  EXPECT_EQ(TakeLargeBlock(kBytes), block) << "an offered block is still reused";
  EXPECT_EQ(FreshBlockBytesForTests(), fresh);
  std::memset(block, 0x66, kBytes);
  EXPECT_EQ(static_cast<unsigned char*>(block)[kBytes - 1], 0x66);
  EXPECT_TRUE(GiveBackLargeBlock(block));
}

TEST_F(LargeBlocks, OnlyItsOwnBlocksAreTakenBack) {
  void* foreign = std::malloc(64);
  EXPECT_FALSE(GiveBackLargeBlock(foreign));
  EXPECT_FALSE(GiveBackLargeBlock(nullptr));
  std::free(foreign);
  void* block = TakeLargeBlock(8 * kMiB);
  EXPECT_TRUE(GiveBackLargeBlock(block));
  EXPECT_FALSE(GiveBackLargeBlock(block)) << "given back twice";
}

#if defined(__SANITIZE_ADDRESS__)
// Blocks are mapped memory, which the address sanitizer does not watch by itself.
TEST_F(LargeBlocks, AnOverrunPastTheBytesAskedForShowsUnderTheSanitizer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr std::uint64_t kBytes = 8 * kMiB + 100;
  auto* block = static_cast<volatile char*>(TakeLargeBlock(kBytes));
  ASSERT_NE(block, nullptr);
  block[kBytes - 1] = 1;
  EXPECT_DEATH(block[kBytes] = 1, "use-after-poison");
  EXPECT_TRUE(GiveBackLargeBlock(const_cast<char*>(block)));
}
#endif

}  // namespace
