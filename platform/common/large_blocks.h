// Large blocks: the pixels of large pictures (gdi) and large heap blocks such as a whole file
// read at once (kernel), had from one pool.
//
// Fresh memory is what a large picture costs most: the kernel clears every page before its
// first use, and on a virtual machine the host may have to back each page on that first touch
// too. So:
// - blocks are left for their first writer rather than filled ahead: when that writer works on
//   every core (a parallel read, decode or copy), the faults and the clearing are shared too.
//   The writer maps each stretch in just before it fills it (MapInForWriting): one call maps a
//   run of pages for far less than faulting them one by one, and the cleared pages are still in
//   the cache when they are filled;
// - blocks are not asked to sit on huge pages: a virtual machine that hands its free memory
//   back to its host does so in huge-page pieces, and a huge page is then had only from memory
//   the host must back again, several times slower than small pages the guest still holds;
// - a released block is kept as it is and handed to the next block of about its size, or
//   grown into one a little larger (the file's block becomes the base copy's), with its pages
//   still mapped. Once the program waits for input, the blocks still kept are offered to the
//   system (MADV_FREE): they stay reusable, but the system may take their pages back whenever
//   it runs short, and a page taken back comes back cleared on its next touch. Offering them
//   at once would cost a command that reuses its own memory (a turn, a load) as much as fresh
//   pages would.
// A block's content is undefined when it is taken.
#pragma once

#include <cstdint>

namespace brisvo::platform {

constexpr std::uint64_t kHugePageBytes = std::uint64_t{2} << 20;

// Blocks of at least this many bytes come from the pool.
constexpr std::uint64_t kLargeBlockBytes = std::uint64_t{8} << 20;

// `bytes` rounded up to whole huge-page sizes: the capacity of a block taken for them, so that
// pictures of nearly one size share kept blocks.
std::uint64_t LargeBlockCapacity(std::uint64_t bytes);

// A block of at least `bytes`, 2 MB aligned, or null when none can be had.
void* TakeLargeBlock(std::uint64_t bytes);

// Keeps a block TakeLargeBlock gave for reuse; false when `block` is not one (the caller
// frees it then).
bool GiveBackLargeBlock(void* block);

// The pages of a large block are mapped in ahead of a writer in granules of this size; a
// writer maps in and fills about a step at a time, which the second-level cache holds.
constexpr std::uint64_t kMapInGranuleBytes = std::uint64_t{256} << 10;
constexpr std::uint64_t kMapInStepBytes = 4 * kMapInGranuleBytes;

// Maps in the pages of [start, start + bytes), whole granules, that the large block holding
// `start` has not had yet, before a writer fills them. Does nothing for memory that is not a
// large block's, or that the block already has; a page the system cannot give now is left to
// fault on the writer's first touch, as it would without this call.
void MapInForWriting(const void* start, std::uint64_t bytes);

// Lets the system take back the pages of the blocks kept now, when it runs short; called when
// the program goes idle.
void OfferKeptBlocks();

// Returns every kept block to the system.
void ReleaseKeptBlocks();

// Tests: how many blocks are kept now, and how many bytes of fresh memory have been mapped
// for blocks since the process started.
int KeptBlockCountForTests();
std::uint64_t FreshBlockBytesForTests();
// Tests: how many bytes MapInForWriting has asked the system to map in so far.
std::uint64_t MappedInBytesForTests();

}  // namespace brisvo::platform
