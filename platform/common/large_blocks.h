// Large blocks: the pixels of large pictures (gdi) and large heap blocks such as a whole file
// read at once (kernel), had from one pool.
//
// Fresh memory is what a large picture costs most: the kernel clears every page before its
// first use, and on a virtual machine the host backs each page on that first touch too. So:
// - blocks sit on 2 MB huge pages, left for their first writer rather than filled ahead: when
//   that writer works on every core (a parallel read, decode or copy), the kernel's clearing
//   is shared too and each cleared page is still in the cache when it is filled;
// - a released block is kept, marked MADV_FREE, and handed to the next block of about its
//   size, or grown into one a little larger (the file's block becomes the base copy's). Its
//   pages stay mapped and need no clearing, yet the kernel may take them back whenever it
//   runs short; a page taken back comes back cleared on its next touch.
// A block's content is undefined when it is taken.
#pragma once

#include <cstdint>

namespace brisvo::platform {

constexpr std::uint64_t kHugePageBytes = std::uint64_t{2} << 20;

// Blocks of at least this many bytes are worth huge pages.
constexpr std::uint64_t kLargeBlockBytes = std::uint64_t{8} << 20;

// `bytes` rounded up to whole huge pages: the capacity of a block taken for them.
std::uint64_t LargeBlockCapacity(std::uint64_t bytes);

// A block of at least `bytes`, 2 MB aligned, or null when none can be had.
void* TakeLargeBlock(std::uint64_t bytes);

// Keeps a block TakeLargeBlock gave for reuse; false when `block` is not one (the caller
// frees it then).
bool GiveBackLargeBlock(void* block);

// Returns every kept block to the system.
void ReleaseKeptBlocks();

// Tests: how many blocks are kept now, and how many bytes of fresh memory have been mapped
// for blocks since the process started.
int KeptBlockCountForTests();
std::uint64_t FreshBlockBytesForTests();

}  // namespace brisvo::platform
