// Heap blocks of the local and global heaps: fixed blocks, the handle being the pointer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/large_blocks.h"
#include "common/machine_memory.h"
#include "kernel/host_error.h"

namespace brisvo::kernel {
namespace {

// Both heaps share the flag values: fixed (0) and zero-filled (0x40).
void* AllocateBlock(UINT flags, SIZE_T bytes) {
  // Linux grants address space it may never back: more than the whole machine would only end
  // in the process being killed later, so it is refused now.
  static const std::uint64_t limit = platform::PhysicalMemoryBytes();
  if (bytes > limit || bytes > static_cast<SIZE_T>(std::numeric_limits<std::ptrdiff_t>::max())) {
    Fail(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A block of no bytes is still a distinct block that can be freed.
  const std::size_t size = bytes == 0 ? 1 : bytes;
  // A large block (a whole file read at once) comes from the pool the pictures' pixels come
  // from: a kept picture's block needs no clearing, and once freed it becomes the next
  // picture's (common/large_blocks.h).
  void* block = (flags & LMEM_ZEROINIT) || size < brisvo::platform::kLargeBlockBytes ? nullptr
                                                                                      : brisvo::platform::TakeLargeBlock(size);
  if (!block) block = (flags & LMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size);
  if (!block) Fail(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

void FreeBlock(void* block) {
  if (!brisvo::platform::GiveBackLargeBlock(block)) std::free(block);
}

}  // namespace
}  // namespace brisvo::kernel

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return brisvo::kernel::AllocateBlock(flags, bytes); }

HLOCAL LocalFree(HLOCAL block) {
  brisvo::kernel::FreeBlock(block);
  return nullptr;
}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) { return brisvo::kernel::AllocateBlock(flags, bytes); }

HGLOBAL GlobalFree(HGLOBAL block) {
  brisvo::kernel::FreeBlock(block);
  return nullptr;
}
