// A large read of a regular file shared among the cores: each reads its own piece with
// pread, so both the copy out of the page cache and the clearing of the fresh pages it
// lands in run in parallel.
#pragma once

#include <cstddef>

namespace brisvo::kernel {

struct ReadOutcome {
  std::size_t done = 0;  // bytes read from the start of the buffer on, without a gap
  int error = 0;         // the host's error, 0 when none
};

// Reads `count` bytes at `offset` of `fd` into `buffer`, as one sequential read would:
// `done` stops at the end of the file or at the first piece that failed. The caller moves
// the file position. Pieces go to threads only when the read is large enough to pay.
ReadOutcome ReadAcrossCores(int fd, char* buffer, std::size_t count, long long offset);

// Below this a read stays on the calling thread.
inline constexpr std::size_t kParallelReadBytes = std::size_t{16} << 20;

}  // namespace brisvo::kernel
