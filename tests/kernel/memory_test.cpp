/*
 * Runs the same allocation checks against the LocalAlloc and GlobalAlloc families through one
 * table of function pointers. Each Heap row pairs an allocator and a freer with a fixed-block flag
 * and a zero-filled flag. The tests cover zero filling over reused memory and reuse of a kept
 * large block, which they count through the brisvo::platform test hooks. They also cover writes
 * across a whole block, distinct zero-size blocks, and null with ERROR_NOT_ENOUGH_MEMORY for sizes
 * that cannot be had.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "common/large_blocks.h"
#include "win32.h"

namespace {

// Stops at the first nonzero byte; with zero bytes the loop never runs and the result is true.
bool AllZero(const void* block, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(block);
  for (std::size_t i = 0; i < bytes; ++i)
    if (p[i] != 0) return false;
  return true;
}

struct Heap {
  const char* name;
  void* (*alloc)(UINT, SIZE_T);
  void* (*free)(void*);
  UINT fixed, zeroed;
};
const Heap kHeaps[] = {
    {"local", [](UINT f, SIZE_T n) -> void* { return LocalAlloc(f, n); }, [](void* b) -> void* { return LocalFree(b); },
     LMEM_FIXED, LPTR},
    {"global", [](UINT f, SIZE_T n) -> void* { return GlobalAlloc(f, n); },
     [](void* b) -> void* { return GlobalFree(b); }, GMEM_FIXED, GPTR},
};

TEST(HeapBlocks, ZeroFilledBlocksAreZeroEvenWhereMemoryWasUsedBefore) {
  for (const Heap& heap : kHeaps) {
    // Sizes run from one byte up to 1 << 22 (4 MiB), so both small and large blocks are exercised.
    for (std::size_t size : {std::size_t{1}, std::size_t{40}, std::size_t{1064}, std::size_t{262184}, std::size_t{1} << 22}) {
      // Dirty a block of the same size first, so that reused memory would show.
      void* dirty = heap.alloc(heap.fixed, size);
      ASSERT_NE(dirty, nullptr);
      // 0xAB makes every byte nonzero, so a zero-filled block handed this memory back unzeroed
      // would fail AllZero.
      std::memset(dirty, 0xAB, size);
      EXPECT_EQ(heap.free(dirty), nullptr);
      void* block = heap.alloc(heap.zeroed, size);
      ASSERT_NE(block, nullptr) << heap.name << " " << size;
      EXPECT_TRUE(AllZero(block, size)) << heap.name << " " << size;
      EXPECT_EQ(heap.free(block), nullptr);
    }
  }
}

// A large fixed block (a whole file read at once) comes from the pictures' pool: freed, it
// is kept, and the next large block of about its size takes it with no fresh memory.
TEST(HeapBlocks, AFreedLargeBlockIsKeptForTheNextOne) {
  constexpr std::size_t kBytes = std::size_t{20} << 20;
  for (const Heap& heap : kHeaps) {
    // Empties the kept pool so the count of 1 below comes from this heap's block alone.
    brisvo::platform::ReleaseKeptBlocks();
    void* block = heap.alloc(heap.fixed, kBytes);
    ASSERT_NE(block, nullptr) << heap.name;
    std::memset(block, 0xCD, kBytes);
    EXPECT_EQ(heap.free(block), nullptr);
    EXPECT_EQ(brisvo::platform::KeptBlockCountForTests(), 1) << heap.name;

    // If the next block came from the kept one, the fresh-byte total stays at this value.
    const std::uint64_t fresh = brisvo::platform::FreshBlockBytesForTests();
    // 12345 bytes less than the kept block, to show a block of nearly the same size also takes it.
    void* next = heap.alloc(heap.fixed, kBytes - 12345);
    ASSERT_NE(next, nullptr) << heap.name;
    EXPECT_EQ(brisvo::platform::FreshBlockBytesForTests(), fresh) << heap.name;
    EXPECT_EQ(brisvo::platform::KeptBlockCountForTests(), 0) << heap.name;
    std::memset(next, 0xEF, kBytes - 12345);
    EXPECT_EQ(heap.free(next), nullptr);
  }
  brisvo::platform::ReleaseKeptBlocks();
}

TEST(HeapBlocks, FixedBlocksHoldTheirWholeSize) {
  for (const Heap& heap : kHeaps) {
    const std::size_t size = 100003;
    auto* block = static_cast<unsigned char*>(heap.alloc(heap.fixed, size));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(block[size - 1], static_cast<unsigned char>(size - 1));
    EXPECT_EQ(heap.free(block), nullptr);
  }
}

TEST(HeapBlocks, EmptyBlocksAreDistinctAndFreeable) {
  for (const Heap& heap : kHeaps) {
    void* a = heap.alloc(heap.zeroed, 0);
    void* b = heap.alloc(heap.zeroed, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(heap.free(a), nullptr);
    EXPECT_EQ(heap.free(b), nullptr);
    EXPECT_EQ(heap.free(nullptr), nullptr);
  }
}

TEST(HeapBlocks, SizesThatCannotBeHadGiveNull) {
  // Physical memory as pages times page size; twice that cannot be granted.
  const std::uint64_t physical =
      static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const SIZE_T sizes[] = {std::numeric_limits<SIZE_T>::max(), std::numeric_limits<SIZE_T>::max() / 2 + 1,
                          SIZE_T{1} << 60, static_cast<SIZE_T>(physical) * 2};
  for (const Heap& heap : kHeaps) {
    for (SIZE_T size : sizes) {
      for (UINT flags : {heap.fixed, heap.zeroed}) {
        // Cleared first so the check below shows the failed call itself set the error.
        SetLastError(0);
        EXPECT_EQ(heap.alloc(flags, size), nullptr) << heap.name << " " << size;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
      }
    }
  }
}

}  // namespace
