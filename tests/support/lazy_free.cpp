#include "support/lazy_free.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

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
      inside = start <= wanted && wanted < end;
      continue;
    }
    unsigned long long kib = 0;
    if (inside && std::sscanf(line.c_str(), "LazyFree: %llu kB", &kib) == 1) return kib * 1024;
  }
  return 0;
}

}  // namespace brisvo::testing
