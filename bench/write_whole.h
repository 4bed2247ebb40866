// Writing a whole buffer to a file descriptor, as the benchmarks' plain-write floors and their
// picture files need: write() may take less than it is given, and at most about 2 GB a call.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>

inline bool WriteWhole(int fd, const unsigned char* data, std::uint64_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, static_cast<std::size_t>(std::min<std::uint64_t>(length, 1u << 30)));
    if (n <= 0) return false;
    data += n;
    length -= static_cast<std::uint64_t>(n);
  }
  return true;
}
