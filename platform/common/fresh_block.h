// Fresh memory for a large block: 2 MB aligned and on huge pages, so the first touch costs a
// fault per 2 MB instead of one per 4 KB page. The pages are left for that first touch rather
// than filled ahead: the kernel clears each page where it is faulted, so when the block's
// first writer works on every core (a parallel read, decode or copy), the clearing is shared
// too and the cleared page is still in the cache when the writer fills it. Filled ahead on
// one thread, a fresh picture cost about twice as long. Shared by the heap blocks (kernel)
// and the pixel blocks (gdi). The block is freed with free().
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace brisvo::platform {

constexpr std::uint64_t kHugePageBytes = std::uint64_t{2} << 20;

// Blocks of at least this many bytes are worth huge pages.
constexpr std::uint64_t kLargeBlockBytes = std::uint64_t{8} << 20;

// `bytes` rounded up to whole huge pages: what FreshLargeBlock gives.
inline std::uint64_t LargeBlockCapacity(std::uint64_t bytes) {
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// A block of LargeBlockCapacity(bytes) bytes, or null.
inline void* FreshLargeBlock(std::uint64_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() - kHugePageBytes) return nullptr;
  const auto capacity = static_cast<std::size_t>(LargeBlockCapacity(bytes));
  void* block = std::aligned_alloc(kHugePageBytes, capacity);
  if (!block) return nullptr;
  madvise(block, capacity, MADV_HUGEPAGE);
  return block;
}

}  // namespace brisvo::platform
