// Whole-picture transfers share their rows among the machine's cores (OpenMP) once a
// transfer is large enough for the threads to pay; smaller ones stay on the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace brisvo::gdi {

// Transfers writing fewer bytes than this run on the calling thread alone: a window's paint
// (a screen is a few megabytes) never wakes the other threads, which spin a while after each
// shared transfer; whole pictures, where sharing halves the time, do.
constexpr std::uint64_t kParallelBytes = std::uint64_t{16} << 20;

// How many threads a large transfer uses: every core unless SetTransferThreads chose.
int TransferThreads();

// 0: every core (the default); n: n threads, even more than there are cores (tests split
// rows in odd numbers of bands that way). For benchmarks and tests.
void SetTransferThreads(int threads);

// Tests: how many transfers have shared their rows among threads so far.
int SharedTransferCountForTests();

// Calls call(context, begin, end) for consecutive bands of [0, rows) that together cover it
// once, each on one thread, on as many threads as pay for a transfer writing `bytes`. The
// bands may run in any order.
using BandCall = void (*)(void* context, std::int64_t begin, std::int64_t end);
void RunBands(std::int64_t rows, std::uint64_t bytes, BandCall call, void* context);

// Where a transfer writes: band row i is `rowBytes` bytes at `first` + i * `step` bytes.
struct WrittenRows {
  const void* first = nullptr;
  std::ptrdiff_t step = 0;
  std::uint64_t rowBytes = 0;
  std::int64_t leastRowsAtOnce = 1;  // bands are not cut finer than this many rows
};

// RunBands for a transfer writing `written`: each band goes in steps of about
// kMapInStepBytes, each step's memory mapped in just before it is written when it is fresh
// memory of a large block (common/large_blocks.h). Rows that leave most of each line alone (a
// narrow part of a wide bitmap) are left to fault as they are written.
void RunBandsWriting(std::int64_t rows, std::uint64_t bytes, const WrittenRows& written, BandCall call, void* context);

// A BandCall that calls the callable its context points at.
template <class Callable>
void CallBand(void* context, std::int64_t begin, std::int64_t end) {
  (*static_cast<Callable*>(context))(begin, end);
}

// RunBands and RunBandsWriting with any callable band(begin, end).
template <class Band>
void ForEachBand(std::int64_t rows, std::uint64_t bytes, Band&& band) {
  using Callable = std::remove_reference_t<Band>;
  RunBands(rows, bytes, CallBand<Callable>, const_cast<void*>(static_cast<const void*>(&band)));
}

template <class Band>
void ForEachBand(std::int64_t rows, std::uint64_t bytes, const WrittenRows& written, Band&& band) {
  using Callable = std::remove_reference_t<Band>;
  RunBandsWriting(rows, bytes, written, CallBand<Callable>, const_cast<void*>(static_cast<const void*>(&band)));
}

}  // namespace brisvo::gdi
