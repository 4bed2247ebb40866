/*
 * Reads the kernel's records of this process's memory for tests. LazyFreeBytesAround scans
 * /proc/self/smaps one mapping at a time, and ResidentBytes asks mincore about each page of a
 * range. Both return 0 when the kernel reports nothing for the address or range.
 */
#include "support/mapping_state.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace brisvo::testing {

std::uint64_t LazyFreeBytesAround(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0, end = 0;
    // A mapping's first line is "start-end perms ...": no field line reads as two hex numbers.
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) == 2) {
      // The flag carries over to the field lines that follow, until the next mapping's header line
      // replaces it.
      inside = start <= wanted && wanted < end;
      continue;
    }
    unsigned long long kib = 0;
    // Stops at the first LazyFree field of the mapping that holds the address, turning its kB
    // figure into bytes.
    if (inside && std::sscanf(line.c_str(), "LazyFree: %llu kB", &kib) == 1) return kib * 1024;
  }
  return 0;
}

std::uint64_t ResidentBytes(const void* start, std::uint64_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) / page * page;
  // Rounds outward to whole pages. With 4096-byte pages, start 0x1010 and 0x2000 bytes give first
  // 0x1000 and end 0x4000, which is three pages.
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(start) + bytes + page - 1) / page * page;
  std::vector<unsigned char> pages((end - first) / page);
  // An empty range and a failed mincore both read as nothing resident.
  if (pages.empty() || mincore(reinterpret_cast<void*>(first), end - first, pages.data()) != 0) return 0;
  std::uint64_t resident = 0;
  // Only bit 0 of each mincore entry tells whether the page is in memory.
  for (unsigned char p : pages) resident += (p & 1) ? page : 0;
  return resident;
}

}  // namespace brisvo::testing
