/*
 * Splits a transfer's rows into bands and runs them on the calling thread or across an OpenMP
 * team. RunBandsWriting wraps the caller's band in RunInSteps, so each step's destination rows are
 * mapped in just before they are written. The thread count comes from SetTransferThreads when it
 * was set, otherwise from the cores OpenMP reports, read once.
 */
#include "gdi/parallel_rows.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

#include "common/large_blocks.h"

namespace brisvo::gdi {
namespace {

constexpr std::int64_t kBandsPerThread = 8;

// 0 means no choice was made, and TransferThreads then uses every core.
std::atomic<int> chosenThreads{0};
std::atomic<int> sharedTransfers{0};

struct Stepped {
  const WrittenRows& written;
  std::int64_t rowsPerStep;
  BandCall call;
  void* context;
};

// The memory of band rows [begin, end), whichever way the rows run.
void MapInRows(const WrittenRows& written, std::int64_t begin, std::int64_t end) {
  const auto* first = static_cast<const std::byte*>(written.first);
  const std::byte* a = first + begin * written.step;
  const std::byte* b = first + (end - 1) * written.step;
  // With a negative step, row end-1 lies below row begin; e.g. step -400, rowBytes 400, rows [0,
  // 3) map first-800 up to first+400.
  const std::byte* low = std::min(a, b);
  const std::byte* high = std::max(a, b) + written.rowBytes;
  platform::MapInForWriting(low, static_cast<std::uint64_t>(high - low));
}

void RunInSteps(void* context, std::int64_t begin, std::int64_t end) {
  const auto& stepped = *static_cast<const Stepped*>(context);
  // The band goes in steps of rowsPerStep rows, and the last step may be shorter.
  for (std::int64_t at = begin; at < end; at += stepped.rowsPerStep) {
    const std::int64_t stepEnd = std::min(end, at + stepped.rowsPerStep);
    MapInRows(stepped.written, at, stepEnd);
    stepped.call(stepped.context, at, stepEnd);
  }
}

}  // namespace

int TransferThreads() {
  const int chosen = chosenThreads.load(std::memory_order_relaxed);
  // Read on the first call only.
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
  // Rounding down keeps the bands adjacent, with none overlapping; rows 10 and parts 4 give bands
  // starting at 0, 2, 5 and 7, ending at 10.
  for (std::int64_t part = 0; part < parts; ++part) call(context, rows * part / parts, rows * (part + 1) / parts);
}

void RunBandsWriting(std::int64_t rows, std::uint64_t bytes, const WrittenRows& written, BandCall call, void* context) {
  const auto stepBytes = static_cast<std::uint64_t>(written.step < 0 ? -written.step : written.step);
  // Rows that write under half of each step's bytes skip the mapping and go to plain RunBands.
  if (!written.first || rows <= 0 || stepBytes == 0 || written.rowBytes * 2 < stepBytes) {
    RunBands(rows, bytes, call, context);
    return;
  }
  const auto rowsPerStep = std::max<std::int64_t>(
      written.leastRowsAtOnce, static_cast<std::int64_t>(platform::kMapInStepBytes / stepBytes));
  Stepped stepped{written, std::max<std::int64_t>(rowsPerStep, 1), call, context};
  // `stepped` lives on this stack, which holds because RunBands returns only once every band has
  // finished.
  RunBands(rows, bytes, RunInSteps, &stepped);
}

int SharedTransferCountForTests() { return sharedTransfers.load(std::memory_order_relaxed); }

// A negative or zero count clears the choice, giving every core back.
void SetTransferThreads(int threads) { chosenThreads.store(threads > 0 ? threads : 0, std::memory_order_relaxed); }

}  // namespace brisvo::gdi
