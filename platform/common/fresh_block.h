// Fresh memory for a large block, had the fastest way this machine offers: 2 MB aligned, on
// huge pages, and filled by the kernel in one call instead of a fault per page on first use.
// Shared by the heap blocks (kernel) and the pixel blocks (gdi). The block is freed with free().
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it and pages fault as used
#endif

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
  madvise(block, capacity, MADV_POPULATE_WRITE);
  return block;
}

}  // namespace brisvo::platform
