#include "gdi/parallel_rows.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

namespace brisvo::gdi {
namespace {

constexpr std::int64_t kBandsPerThread = 8;

std::atomic<int> chosenThreads{0};
std::atomic<int> sharedTransfers{0};

}  // namespace

int TransferThreads() {
  const int chosen = chosenThreads.load(std::memory_order_relaxed);
  static const int cores = omp_get_max_threads();
  return chosen > 0 ? chosen : cores;
}

void RunBands(std::int64_t rows, std::uint64_t bytes, BandCall call, void* context) {
  const int threads = bytes >= kParallelBytes ? static_cast<int>(std::min<std::int64_t>(TransferThreads(), rows)) : 1;
  if (threads <= 1) {
    call(context, 0, rows);
    return;
  }
  sharedTransfers.fetch_add(1, std::memory_order_relaxed);
  // Several bands per thread, handed out as threads come free: on a machine whose cores are
  // shared with other work, one thread held up does not hold the whole transfer up.
  const std::int64_t parts = std::min<std::int64_t>(std::int64_t{threads} * kBandsPerThread, rows);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1)
  for (std::int64_t part = 0; part < parts; ++part) call(context, rows * part / parts, rows * (part + 1) / parts);
}

int SharedTransferCountForTests() { return sharedTransfers.load(std::memory_order_relaxed); }

void SetTransferThreads(int threads) { chosenThreads.store(threads > 0 ? threads : 0, std::memory_order_relaxed); }

}  // namespace brisvo::gdi
