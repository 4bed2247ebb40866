#include "gdi/pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

namespace brisvo::gdi {
namespace {

// Linux grants address space it may never back; asking for more than the machine's
// whole memory would only end in the process being killed later, so refuse it now.
std::uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

PixelStorage AllocatePixels(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(Pixel)) return nullptr;
  const std::uint64_t bytes = count * sizeof(Pixel);
  static const std::uint64_t limit = PhysicalMemoryBytes();
  if (bytes > limit) return nullptr;
  // Large pictures live on huge pages where the host offers them: first use of millions of
  // small pages is most of the cost of loading a big picture.
  constexpr std::uint64_t kHugePage = 2u << 20;
  if (bytes >= 4 * kHugePage) {
    const std::uint64_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, static_cast<std::size_t>(rounded));
    if (block) madvise(block, static_cast<std::size_t>(rounded), MADV_HUGEPAGE);
    return PixelStorage(static_cast<Pixel*>(block));
  }
  return PixelStorage(static_cast<Pixel*>(std::malloc(static_cast<std::size_t>(bytes))));
}

}  // namespace brisvo::gdi
