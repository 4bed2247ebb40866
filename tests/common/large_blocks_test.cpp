// The large-block pool: blocks on huge-page boundaries, kept once released, handed to the
// next block of about their size, and grown when a little too small, so that only the
// growth is fresh memory; kept blocks offered to the system only when asked; fresh pages
// mapped in ahead of a writer, once each.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "common/large_blocks.h"
#include "support/mapping_state.h"

namespace {

using brisvo::platform::FreshBlockBytesForTests;
using brisvo::platform::GiveBackLargeBlock;
using brisvo::platform::KeptBlockCountForTests;
using brisvo::platform::kMapInGranuleBytes;
using brisvo::platform::MapInForWriting;
using brisvo::platform::MappedInBytesForTests;
using brisvo::testing::ResidentBytes;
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

// A fresh block's pages are mapped in ahead of a writer: the whole granules the range touches,
// each once, and nothing of the rest of the block.
TEST_F(LargeBlocks, AFreshBlockIsMappedInWhereAskedOnce) {
  constexpr std::uint64_t kBytes = 16 * kMiB;
  auto* block = static_cast<char*>(TakeLargeBlock(kBytes));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(ResidentBytes(block, kBytes), 0u) << "a fresh block has no pages yet";

  // From inside granule 4 to inside granule 5.
  const std::uint64_t before = MappedInBytesForTests();
  MapInForWriting(block + 4 * kMapInGranuleBytes + 100, kMapInGranuleBytes);
  EXPECT_EQ(MappedInBytesForTests() - before, 2 * kMapInGranuleBytes);
  EXPECT_EQ(ResidentBytes(block + 4 * kMapInGranuleBytes, 2 * kMapInGranuleBytes), 2 * kMapInGranuleBytes);
  // Past the first huge page, so that a system giving huge pages to every mapping agrees.
  EXPECT_EQ(ResidentBytes(block + 4 * kMiB, kBytes - 4 * kMiB), 0u) << "only the granules asked for";

  MapInForWriting(block + 5 * kMapInGranuleBytes, 10);
  MapInForWriting(block + 4 * kMapInGranuleBytes, 2 * kMapInGranuleBytes);
  EXPECT_EQ(MappedInBytesForTests() - before, 2 * kMapInGranuleBytes) << "mapped in once";

  // A range running past the block's end stops at it; a range of no bytes maps nothing.
  MapInForWriting(block + kBytes - 1, 64 * kMiB);
  MapInForWriting(block + 8 * kMiB, 0);
  EXPECT_EQ(MappedInBytesForTests() - before, 3 * kMapInGranuleBytes);

  std::memset(block, 0x3C, kBytes);
  EXPECT_EQ(block[4 * kMapInGranuleBytes + 100], 0x3C);
  ASSERT_TRUE(GiveBackLargeBlock(block));
}

// Pages a block already has are not mapped in again: a kept block reused whole, the kept part
// of a grown one; memory that is not a block's is left alone.
TEST_F(LargeBlocks, OnlyPagesABlockHasNeverHadAreMappedIn) {
  void* first = TakeLargeBlock(24 * kMiB);
  ASSERT_NE(first, nullptr);
  std::memset(first, 0x11, 24 * kMiB);
  ASSERT_TRUE(GiveBackLargeBlock(first));

  std::uint64_t before = MappedInBytesForTests();
  void* grown = TakeLargeBlock(32 * kMiB);
  ASSERT_NE(grown, nullptr);
  MapInForWriting(grown, 32 * kMiB);
  EXPECT_EQ(MappedInBytesForTests() - before, 8 * kMiB) << "only the growth";
  std::memset(grown, 0x22, 32 * kMiB);
  ASSERT_TRUE(GiveBackLargeBlock(grown));

  before = MappedInBytesForTests();
  void* reused = TakeLargeBlock(32 * kMiB);
  ASSERT_EQ(reused, grown);
  MapInForWriting(reused, 32 * kMiB);
  EXPECT_EQ(MappedInBytesForTests(), before) << "a kept block reused whole";
  ASSERT_TRUE(GiveBackLargeBlock(reused));

  std::vector<char> heap(4 * kMiB);
  char stack[64] = {};
  MapInForWriting(heap.data(), heap.size());
  MapInForWriting(stack, sizeof stack);
  MapInForWriting(nullptr, 16);
  EXPECT_EQ(MappedInBytesForTests(), before) << "memory of no block";
}

// Writers on several cores, their ranges overlapping, map each granule in once between them.
TEST_F(LargeBlocks, WritersOnSeveralThreadsMapEachGranuleInOnce) {
  constexpr std::uint64_t kBytes = 32 * kMiB;
  auto* block = static_cast<char*>(TakeLargeBlock(kBytes));
  ASSERT_NE(block, nullptr);
  const std::uint64_t before = MappedInBytesForTests();
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([block, w] {
      // Steps of 300 KiB, each writer starting at its own offset and wrapping round.
      for (std::uint64_t k = 0; k < kBytes / (300 * 1024) + 1; ++k)
        MapInForWriting(block + (w * 5 * kMiB + k * 300 * 1024) % kBytes, 300 * 1024);
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(MappedInBytesForTests() - before, kBytes);
  EXPECT_EQ(ResidentBytes(block, kBytes), kBytes);
  ASSERT_TRUE(GiveBackLargeBlock(block));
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
