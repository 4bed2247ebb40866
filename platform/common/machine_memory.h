// The machine's physical memory, the one figure every size check of the platform starts from.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <limits>

namespace brisvo::platform {

// Bytes of physical memory; the largest number when the system does not say.
inline std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace brisvo::platform
