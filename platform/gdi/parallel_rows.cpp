#include "gdi/parallel_rows.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

namespace brisvo::gdi {
namespace {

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
#pragma omp parallel for num_threads(threads) schedule(static, 1)
  for (int part = 0; part < threads; ++part) call(context, rows * part / threads, rows * (part + 1) / threads);
}

int SharedTransferCountForTests() { return sharedTransfers.load(std::memory_order_relaxed); }

void SetTransferThreads(int threads) { chosenThreads.store(threads > 0 ? threads : 0, std::memory_order_relaxed); }

}  // namespace brisvo::gdi
