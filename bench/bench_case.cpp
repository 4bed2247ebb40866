#include "bench_case.h"

#include <utility>

namespace brisvo::bench {
namespace {

std::vector<BenchCase>& MutableCases() {
  static std::vector<BenchCase> cases;
  return cases;
}

// Short runs, best of a few repetitions; CPU time, since other work may share the machine.
void ApplySettings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->MinTime(0.3)->Repetitions(3);
}

}  // namespace

const std::vector<BenchCase>& Cases() { return MutableCases(); }

std::string MemcpyName(const BenchCase& c) { return "memcpy beside " + c.name; }

void AddCase(const BenchCase& description, std::function<void(benchmark::State&)> body) {
  MutableCases().push_back(description);
  const std::uint64_t bytes = description.bytes;
  ApplySettings(benchmark::RegisterBenchmark(description.name.c_str(),
                                             [body = std::move(body), bytes](benchmark::State& state) {
                                               body(state);
                                               state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
                                             }));
  ApplySettings(benchmark::RegisterBenchmark(MemcpyName(description).c_str(),
                                             [bytes](benchmark::State& state) { MemcpyBaseline(state, bytes); }));
}

}  // namespace brisvo::bench
