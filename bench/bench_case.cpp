/*
 * Keeps the list of cases and registers each with Google Benchmark as up to three runs under the
 * same settings: on every core, on one transfer thread when alsoOnOneCore is set, and memcpy of
 * the same bytes. MemcpyName and OneCoreName give the names that match these runs back to their
 * case.
 */
#include "bench_case.h"

#include "gdi/parallel_rows.h"

#include <utility>

namespace brisvo::bench {
namespace {

std::vector<BenchCase>& MutableCases() {
  static std::vector<BenchCase> cases;
  return cases;
}

// Short runs, best of a few repetitions. Wall-clock time: a transfer's work is spread over
// threads whose CPU time the calling thread's clock would not count.
void ApplySettings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(3)->UseRealTime();
}

}  // namespace

const std::vector<BenchCase>& Cases() { return MutableCases(); }

std::string MemcpyName(const BenchCase& c) { return "memcpy beside " + c.name; }
std::string OneCoreName(const BenchCase& c) { return c.name + " on 1 core"; }

void AddCase(const BenchCase& description, std::function<void(benchmark::State&)> body) {
  MutableCases().push_back(description);
  const std::uint64_t bytes = description.bytes;
  auto counted = [bytes](benchmark::State& state) {
    // Throughput is iterations times bytes: 10 iterations of a 192,000,000-byte case report
    // 1,920,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  };
  ApplySettings(benchmark::RegisterBenchmark(description.name.c_str(), [body, counted](benchmark::State& state) {
    body(state);
    counted(state);
  }));
  if (description.alsoOnOneCore)
    ApplySettings(benchmark::RegisterBenchmark(OneCoreName(description).c_str(), [body, counted](benchmark::State& state) {
      // The thread count is held to one only around the body, then set back to 0, so later runs
      // are not held to one thread.
      gdi::SetTransferThreads(1);
      body(state);
      gdi::SetTransferThreads(0);
      counted(state);
    }));
  ApplySettings(benchmark::RegisterBenchmark(MemcpyName(description).c_str(),
                                             [bytes](benchmark::State& state) { MemcpyBaseline(state, bytes); }));
}

}  // namespace brisvo::bench
