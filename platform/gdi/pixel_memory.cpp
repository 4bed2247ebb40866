#include "gdi/pixel_memory.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "gdi/pixel_blocks.h"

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
  // How large blocks are had is pixel_blocks.cpp's business.
  if (bytes >= kLargeBlockBytes) return PixelStorage(static_cast<Pixel*>(TakeLargeBlock(bytes)));
  return PixelStorage(static_cast<Pixel*>(std::malloc(static_cast<std::size_t>(bytes))));
}

void PixelDeleter::operator()(Pixel* pixels) const {
  if (!GiveBackLargeBlock(pixels)) std::free(pixels);
}

}  // namespace brisvo::gdi
