// Large pixel blocks.
//
// Fresh memory is what a large picture costs most: the kernel clears every page before its
// first use, and on a virtual machine the host backs each page on that first touch too. So:
// - blocks sit on 2 MB huge pages, first touched by the transfer that fills them, on every
//   core (common/fresh_block.h);
// - a released block is kept, marked MADV_FREE, and handed to the next picture of about its
//   size. Its pages stay mapped and need no clearing, yet the kernel may take them back
//   whenever it runs short, so a kept block costs the machine nothing it needs; a page taken
//   back comes back cleared on its next touch.
#include "gdi/pixel_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common/fresh_block.h"
#include "common/machine_memory.h"

namespace brisvo::gdi {
namespace {

// The working, base, stretch and clipboard copies, and a transfer's scratch copy.
constexpr std::size_t kMostKeptBlocks = 4;


struct KeptBlock {
  void* block;
  std::uint64_t capacity;
};

struct Blocks {
  std::mutex lock;
  std::unordered_map<void*, std::uint64_t> inUse;  // block -> capacity
  std::vector<KeptBlock> kept;                      // oldest first
  std::uint64_t keptBytes = 0;
};

Blocks& State() {
  static Blocks* blocks = new Blocks;  // never destroyed: bitmaps may be released at exit
  return *blocks;
}

// The best kept block for `capacity` bytes: the smallest that holds them, and no more than
// twice their size so that a small picture does not sit on a large one's memory.
std::vector<KeptBlock>::iterator BestFit(Blocks& blocks, std::uint64_t capacity) {
  auto best = blocks.kept.end();
  for (auto it = blocks.kept.begin(); it != blocks.kept.end(); ++it)
    if (it->capacity >= capacity && it->capacity / 2 <= capacity && (best == blocks.kept.end() || it->capacity < best->capacity))
      best = it;
  return best;
}

void ReleaseOldest(Blocks& blocks) {
  blocks.keptBytes -= blocks.kept.front().capacity;
  std::free(blocks.kept.front().block);
  blocks.kept.erase(blocks.kept.begin());
}

}  // namespace

void* TakeLargeBlock(std::uint64_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() - platform::kHugePageBytes) return nullptr;
  const std::uint64_t capacity = platform::LargeBlockCapacity(bytes);
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  if (auto fit = BestFit(blocks, capacity); fit != blocks.kept.end()) {
    const KeptBlock taken = *fit;
    blocks.kept.erase(fit);
    blocks.keptBytes -= taken.capacity;
    blocks.inUse.emplace(taken.block, taken.capacity);
    return taken.block;
  }
  void* block = platform::FreshLargeBlock(capacity);
  if (!block && !blocks.kept.empty()) {
    while (!blocks.kept.empty()) ReleaseOldest(blocks);
    block = platform::FreshLargeBlock(capacity);
  }
  if (block) blocks.inUse.emplace(block, capacity);
  return block;
}

bool GiveBackLargeBlock(void* block) {
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  const auto found = blocks.inUse.find(block);
  if (found == blocks.inUse.end()) return false;
  const KeptBlock released{block, found->second};
  blocks.inUse.erase(found);
  madvise(block, static_cast<std::size_t>(released.capacity), MADV_FREE);
  blocks.kept.push_back(released);
  blocks.keptBytes += released.capacity;
  static const std::uint64_t keptLimit = platform::PhysicalMemoryBytes() / 2;
  while (blocks.kept.size() > kMostKeptBlocks || (blocks.keptBytes > keptLimit && !blocks.kept.empty()))
    ReleaseOldest(blocks);
  return true;
}

void ReleaseKeptBlocks() {
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  while (!blocks.kept.empty()) ReleaseOldest(blocks);
}

int KeptBlockCountForTests() {
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  return static_cast<int>(blocks.kept.size());
}

}  // namespace brisvo::gdi
