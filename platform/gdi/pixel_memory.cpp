#include "gdi/pixel_memory.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "common/large_blocks.h"
#include "common/machine_memory.h"

namespace brisvo::gdi {
namespace {

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// Below this an allocation is counted but does not look at the machine again.
constexpr std::uint64_t kLargeAllocation = 64 * kMiB;

std::atomic<std::uint64_t> held{0};
std::atomic<std::uint64_t> limitForTests{0};


// A number of bytes from the first line of `path`; kNoLimit when absent or "max".
std::uint64_t NumberInFile(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (!file) return kNoLimit;
  unsigned long long value = 0;
  const bool read = std::fscanf(file, "%llu", &value) == 1;
  std::fclose(file);
  return read ? value : kNoLimit;
}

// What the host can still give without taking memory from others: its available memory,
// and no more than is left under the memory limit of the process's control group.
std::uint64_t AvailableBytes() {
  std::uint64_t available = kNoLimit;
  if (std::FILE* meminfo = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, meminfo))
      if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
        available = static_cast<std::uint64_t>(kib) * 1024;
        break;
      }
    std::fclose(meminfo);
  }
  if (available == kNoLimit) {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  }
  const std::uint64_t groupLimit = NumberInFile("/sys/fs/cgroup/memory.max");
  const std::uint64_t groupUsed = NumberInFile("/sys/fs/cgroup/memory.current");
  if (groupLimit != kNoLimit && groupUsed != kNoLimit)
    available = std::min(available, groupLimit > groupUsed ? groupLimit - groupUsed : 0);
  return std::min(available, platform::PhysicalMemoryBytes());
}

// Left for the rest of the program and the system: an eighth of the machine, at most 1 GiB.
std::uint64_t ReserveForTheSystem() { return std::min<std::uint64_t>(platform::PhysicalMemoryBytes() / 8, 1024 * kMiB); }

std::uint64_t Less(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

std::uint64_t MachineLimit() {
  static const std::uint64_t limit = Less(AvailableBytes(), ReserveForTheSystem()) + held.load();
  return limit;
}

// Counts `bytes` as held if the limit allows it.
bool CountAsHeld(std::uint64_t bytes) {
  const std::uint64_t testLimit = limitForTests.load();
  const std::uint64_t limit = testLimit ? testLimit : MachineLimit();
  // Memory touched since the limit was taken is not in it: a large block must also fit
  // in what is available now.
  if (!testLimit && bytes >= kLargeAllocation && bytes > Less(AvailableBytes(), ReserveForTheSystem())) return false;
  std::uint64_t now = held.load();
  do {
    if (bytes > limit || now > limit - bytes) return false;
  } while (!held.compare_exchange_weak(now, now + bytes));
  return true;
}

void CountAsGivenBack(std::uint64_t bytes) { held.fetch_sub(bytes); }

}  // namespace

void PixelStorageDeleter::operator()(Pixel* pixels) const {
  if (!platform::GiveBackLargeBlock(pixels)) std::free(pixels);
  CountAsGivenBack(bytes);
}

std::uint64_t PixelMemoryHeld() { return held.load(); }

std::uint64_t PixelMemoryLimit() {
  const std::uint64_t testLimit = limitForTests.load();
  return testLimit ? testLimit : MachineLimit();
}

void SetPixelMemoryLimitForTests(std::uint64_t bytes) { limitForTests.store(bytes); }

CountedPixels CountPixels(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(Pixel)) return {};
  const std::uint64_t bytes = count * sizeof(Pixel);
  if (!CountAsHeld(bytes)) {
    // Blocks kept for the next picture are memory the machine may want back: return them
    // and ask again before refusing.
    platform::ReleaseKeptBlocks();
    if (!CountAsHeld(bytes)) return {};
  }
  return CountedPixels(bytes);
}

PixelStorage CountedPixels::Take() {
  if (!bytes_) return nullptr;
  // How large blocks are had is common/large_blocks.h's business.
  void* block = bytes_ >= platform::kLargeBlockBytes ? platform::TakeLargeBlock(bytes_)
                                                     : std::malloc(static_cast<std::size_t>(bytes_));
  if (!block) return nullptr;
  return PixelStorage(static_cast<Pixel*>(block), PixelStorageDeleter{std::exchange(bytes_, 0)});
}

CountedPixels& CountedPixels::operator=(CountedPixels&& other) noexcept {
  if (this != &other) {
    if (bytes_) CountAsGivenBack(bytes_);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

CountedPixels::~CountedPixels() {
  if (bytes_) CountAsGivenBack(bytes_);
}

PixelStorage AllocatePixels(int width, int height) { return CountPixels(width, height).Take(); }

}  // namespace brisvo::gdi
