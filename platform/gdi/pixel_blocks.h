// How large pixel blocks are had: on huge pages, cleared where they are first written, and
// kept for the next picture once released instead of going back to the system.
#pragma once

#include <cstdint>

#include "common/fresh_block.h"

namespace brisvo::gdi {

// Blocks of at least this many bytes are large blocks.
using platform::kLargeBlockBytes;

// A block of at least `bytes` (content undefined), or null when none can be had.
void* TakeLargeBlock(std::uint64_t bytes);

// Keeps a block TakeLargeBlock gave for reuse; false when `block` is not one (the caller
// frees it then).
bool GiveBackLargeBlock(void* block);

// Returns every kept block to the system.
void ReleaseKeptBlocks();

// Tests: how many blocks are kept now.
int KeptBlockCountForTests();

}  // namespace brisvo::gdi
