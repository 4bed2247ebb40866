#include "common/large_blocks.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "common/machine_memory.h"

namespace brisvo::platform {
namespace {

// The working, base, stretch and clipboard copies, and a transfer's scratch copy.
constexpr std::size_t kMostKeptBlocks = 4;

struct KeptBlock {
  void* block;
  std::uint64_t capacity;
  bool offered = false;  // marked MADV_FREE: the system may take its pages back
};

// A block handed out, and which of its granules still wait to be mapped in ahead of a writer.
struct InUseBlock {
  std::uint64_t capacity;
  std::vector<bool> mapped;  // per granule; empty when the block has all its pages
  std::uint64_t granulesToMap = 0;
};

struct Blocks {
  std::mutex lock;
  std::map<std::uintptr_t, InUseBlock> inUse;  // by start, to find the block holding an address
  std::vector<KeptBlock> kept;                 // oldest first
  std::uint64_t keptBytes = 0;
};

Blocks& State() {
  static Blocks* blocks = new Blocks;  // never destroyed: blocks may be released at exit
  return *blocks;
}

std::atomic<std::uint64_t> freshBytes{0};
std::atomic<std::uint64_t> mappedInBytes{0};

// A block whose first `hadBytes` bytes have their pages: the rest is mapped in ahead of writers.
InUseBlock InUse(std::uint64_t capacity, std::uint64_t hadBytes) {
  InUseBlock block{capacity, {}, 0};
  if (hadBytes >= capacity) return block;
  const std::uint64_t granules = capacity / kMapInGranuleBytes;
  const std::uint64_t had = hadBytes / kMapInGranuleBytes;
  block.mapped.assign(static_cast<std::size_t>(granules), false);
  std::fill_n(block.mapped.begin(), static_cast<std::ptrdiff_t>(had), true);
  block.granulesToMap = granules - had;
  return block;
}

#if defined(MADV_POPULATE_WRITE)
void MapIn(void* start, std::size_t bytes) {
  // Failing (an older kernel, memory short now) leaves the pages to fault one by one.
  madvise(start, bytes, MADV_POPULATE_WRITE);
  mappedInBytes.fetch_add(bytes, std::memory_order_relaxed);
}
#else
void MapIn(void*, std::size_t) {}
#endif

// `capacity` bytes of address space starting on a huge page: mapped with a huge page to
// spare, the ends trimmed off.
void* MapAligned(std::uint64_t capacity) {
  const std::size_t spare = static_cast<std::size_t>(capacity + kHugePageBytes);
  void* mapped = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t end = start + spare, used = aligned + static_cast<std::size_t>(capacity);
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  return reinterpret_cast<void*>(aligned);
}

void* FreshBlock(std::uint64_t capacity) {
  void* block = MapAligned(capacity);
  if (!block) return nullptr;
  freshBytes.fetch_add(capacity, std::memory_order_relaxed);
  return block;
}

// A kept block grown to `capacity`: its pages move to the start of a fresh aligned range
// (page tables are moved, not the memory), and only the rest of the range is fresh.
void* Grown(const KeptBlock& kept, std::uint64_t capacity) {
  void* range = MapAligned(capacity);
  if (!range) return nullptr;
  void* moved = mremap(kept.block, static_cast<std::size_t>(kept.capacity), static_cast<std::size_t>(kept.capacity),
                       MREMAP_MAYMOVE | MREMAP_FIXED, range);
  if (moved == MAP_FAILED) {
    munmap(range, static_cast<std::size_t>(capacity));
    return nullptr;
  }
  freshBytes.fetch_add(capacity - kept.capacity, std::memory_order_relaxed);
  return range;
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

// The largest kept block short of `capacity` but holding at least half of it: worth growing.
std::vector<KeptBlock>::iterator GrowableFit(Blocks& blocks, std::uint64_t capacity) {
  auto best = blocks.kept.end();
  for (auto it = blocks.kept.begin(); it != blocks.kept.end(); ++it)
    if (it->capacity < capacity && it->capacity >= capacity / 2 && (best == blocks.kept.end() || it->capacity > best->capacity))
      best = it;
  return best;
}

void Unmap(const KeptBlock& block) { munmap(block.block, static_cast<std::size_t>(block.capacity)); }

KeptBlock TakeKept(Blocks& blocks, std::vector<KeptBlock>::iterator it) {
  const KeptBlock taken = *it;
  blocks.kept.erase(it);
  blocks.keptBytes -= taken.capacity;
  return taken;
}

void ReleaseOldest(Blocks& blocks) { Unmap(TakeKept(blocks, blocks.kept.begin())); }

}  // namespace

std::uint64_t LargeBlockCapacity(std::uint64_t bytes) {
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

void* TakeLargeBlock(std::uint64_t bytes) {
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() / 2) return nullptr;
  const std::uint64_t capacity = LargeBlockCapacity(bytes);
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  // A kept block taken whole may be up to twice the capacity asked for.
  KeptBlock taken{nullptr, capacity};
  std::uint64_t hadBytes = 0;  // how much of the block already has its pages
  if (auto fit = BestFit(blocks, capacity); fit != blocks.kept.end()) {
    taken = TakeKept(blocks, fit);
    hadBytes = taken.capacity;
  } else if (auto growable = GrowableFit(blocks, capacity); growable != blocks.kept.end()) {
    taken.block = Grown(*growable, capacity);
    if (taken.block) hadBytes = TakeKept(blocks, growable).capacity;  // its pages now lie at the start
  }
  if (!taken.block) taken.block = FreshBlock(capacity);
  if (!taken.block && !blocks.kept.empty()) {
    while (!blocks.kept.empty()) ReleaseOldest(blocks);
    taken.block = FreshBlock(capacity);
  }
  if (!taken.block) return nullptr;
  blocks.inUse.emplace(reinterpret_cast<std::uintptr_t>(taken.block), InUse(taken.capacity, hadBytes));
  // The sanitizers see the block as mapped memory, not a heap block: past the bytes asked
  // for, it is marked unreadable so that an overrun still shows.
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(taken.block) + bytes, static_cast<std::size_t>(taken.capacity - bytes));
  return taken.block;
}

bool GiveBackLargeBlock(void* block) {
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  const auto found = blocks.inUse.find(reinterpret_cast<std::uintptr_t>(block));
  if (found == blocks.inUse.end()) return false;
  const KeptBlock released{block, found->second.capacity};
  blocks.inUse.erase(found);
  ASAN_UNPOISON_MEMORY_REGION(block, static_cast<std::size_t>(released.capacity));
  blocks.kept.push_back(released);
  blocks.keptBytes += released.capacity;
  static const std::uint64_t keptLimit = PhysicalMemoryBytes() / 2;
  while (blocks.kept.size() > kMostKeptBlocks || (blocks.keptBytes > keptLimit && !blocks.kept.empty()))
    ReleaseOldest(blocks);
  return true;
}

void MapInForWriting(const void* start, std::uint64_t bytes) {
  auto at = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t end = bytes > std::numeric_limits<std::uintptr_t>::max() - at
                                 ? std::numeric_limits<std::uintptr_t>::max()
                                 : at + static_cast<std::uintptr_t>(bytes);
  Blocks& blocks = State();
  // One run of granules at a time is claimed under the lock and mapped in outside it, so that
  // writers on several cores map their own parts at once.
  while (at < end) {
    std::uintptr_t runStart = 0, runEnd = 0;
    {
      std::lock_guard<std::mutex> guard(blocks.lock);
      auto it = blocks.inUse.upper_bound(at);
      if (it == blocks.inUse.begin()) return;
      --it;
      const std::uintptr_t blockStart = it->first;
      InUseBlock& block = it->second;
      if (block.granulesToMap == 0 || at - blockStart >= block.capacity) return;
      std::uint64_t granule = (at - blockStart) / kMapInGranuleBytes;
      const std::uint64_t upTo = std::min<std::uint64_t>(end - blockStart, block.capacity);
      const std::uint64_t last = (upTo + kMapInGranuleBytes - 1) / kMapInGranuleBytes;
      while (granule < last && block.mapped[granule]) ++granule;
      if (granule == last) return;
      runStart = blockStart + granule * kMapInGranuleBytes;
      for (; granule < last && !block.mapped[granule]; ++granule) {
        block.mapped[granule] = true;
        --block.granulesToMap;
      }
      runEnd = blockStart + granule * kMapInGranuleBytes;
    }
    MapIn(reinterpret_cast<void*>(runStart), runEnd - runStart);
    at = runEnd;
  }
}

void OfferKeptBlocks() {
  Blocks& blocks = State();
  std::lock_guard<std::mutex> guard(blocks.lock);
  for (KeptBlock& kept : blocks.kept) {
    if (kept.offered) continue;
    madvise(kept.block, static_cast<std::size_t>(kept.capacity), MADV_FREE);
    kept.offered = true;
  }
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

std::uint64_t FreshBlockBytesForTests() { return freshBytes.load(std::memory_order_relaxed); }

std::uint64_t MappedInBytesForTests() { return mappedInBytes.load(std::memory_order_relaxed); }

}  // namespace brisvo::platform
