// memcpy of the same bytes as a case: the yardstick of the ratio table.
#include <cstring>
#include <memory>

#include "bench_case.h"

namespace brisvo::bench {
namespace {

// One pair of buffers, grown to the largest size asked and written once, so that no page
// is first touched while timing.
struct Buffers {
  std::unique_ptr<unsigned char[]> from, to;
  std::uint64_t size = 0;
};

Buffers& BuffersFor(std::uint64_t bytes) {
  static Buffers buffers;
  if (buffers.size < bytes) {
    buffers = Buffers{};
    buffers.from.reset(new unsigned char[bytes]);
    buffers.to.reset(new unsigned char[bytes]);
    std::memset(buffers.from.get(), 0x5A, bytes);
    std::memset(buffers.to.get(), 0, bytes);
    buffers.size = bytes;
  }
  return buffers;
}

}  // namespace

void MemcpyBaseline(benchmark::State& state, std::uint64_t bytes) {
  Buffers& buffers = BuffersFor(bytes);
  for (auto _ : state) {
    std::memcpy(buffers.to.get(), buffers.from.get(), bytes);
    benchmark::DoNotOptimize(buffers.to.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

}  // namespace brisvo::bench
