#include "kernel/read_across_cores.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "common/large_blocks.h"

namespace brisvo::kernel {
namespace {

// Pieces start on huge-page boundaries of the buffer's offsets, so no two threads fault
// the same page.
constexpr std::size_t kPieceAlignment = std::size_t{2} << 20;
// Each piece is read in steps of this size, each step's pages mapped in just before it is
// read into (common/large_blocks.h): still in the cache, cleared, when the copy fills them.
constexpr std::size_t kReadStep = brisvo::platform::kMapInStepBytes;
constexpr unsigned kMostPieces = 8;

// One piece, read until it is whole, the file ends or the host fails.
ReadOutcome ReadPiece(int fd, char* buffer, std::size_t count, long long offset) {
  ReadOutcome outcome;
  while (outcome.done < count) {
    const std::size_t step = std::min(count - outcome.done, kReadStep);
    brisvo::platform::MapInForWriting(buffer + outcome.done, step);
    const ssize_t n = ::pread(fd, buffer + outcome.done, step, static_cast<off_t>(offset + static_cast<long long>(outcome.done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      outcome.error = errno;
      break;
    }
    if (n == 0) break;  // end of file
    outcome.done += static_cast<std::size_t>(n);
  }
  return outcome;
}

unsigned PieceCount(std::size_t count) {
  if (count < kParallelReadBytes) return 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t byAlignment = count / kPieceAlignment;
  return static_cast<unsigned>(std::clamp<std::size_t>(std::min<std::size_t>(cores, kMostPieces), 1, byAlignment));
}

}  // namespace

ReadOutcome ReadAcrossCores(int fd, char* buffer, std::size_t count, long long offset) {
  const unsigned pieces = PieceCount(count);
  if (pieces == 1) return ReadPiece(fd, buffer, count, offset);

  const std::size_t pieceBytes = (count / pieces + kPieceAlignment - 1) / kPieceAlignment * kPieceAlignment;
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start < count; start += pieceBytes) starts.push_back(start);
  std::vector<ReadOutcome> outcomes(starts.size());
  auto readPiece = [&](std::size_t i) {
    const std::size_t length = std::min(pieceBytes, count - starts[i]);
    outcomes[i] = ReadPiece(fd, buffer + starts[i], length, offset + static_cast<long long>(starts[i]));
  };
  {
    std::vector<std::jthread> helpers;
    std::vector<std::size_t> leftToThisThread{0};
    for (std::size_t i = 1; i < starts.size(); ++i) {
      try {
        helpers.emplace_back(readPiece, i);
      } catch (const std::system_error&) {
        leftToThisThread.push_back(i);  // no thread to be had: read it here
      }
    }
    for (const std::size_t i : leftToThisThread) readPiece(i);
  }
  // What a sequential read would have reported: whole pieces up to the first that fell short.
  ReadOutcome total;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    total.done += outcomes[i].done;
    if (outcomes[i].error || outcomes[i].done < std::min(pieceBytes, count - starts[i])) {
      total.error = outcomes[i].error;
      break;
    }
  }
  return total;
}

}  // namespace brisvo::kernel
