// What the kernel says of the process's memory: /proc/self/smaps, mincore.
#pragma once

#include <cstdint>

namespace brisvo::testing {

// The bytes marked MADV_FREE in the mapping that holds `address` (0 when it holds none or
// no mapping does).
std::uint64_t LazyFreeBytesAround(const void* address);

// How many bytes of the pages of [start, start + bytes) are in memory now (whole pages;
// `start` need not be on a page).
std::uint64_t ResidentBytes(const void* start, std::uint64_t bytes);

}  // namespace brisvo::testing
