// What the kernel says of a mapping, read from /proc/self/smaps.
#pragma once

#include <cstdint>

namespace brisvo::testing {

// The bytes marked MADV_FREE in the mapping that holds `address` (0 when it holds none or
// no mapping does).
std::uint64_t LazyFreeBytesAround(const void* address);

}  // namespace brisvo::testing
