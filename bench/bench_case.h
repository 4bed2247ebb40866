// The benchmark cases and what each is measured against: the bytes it is counted by, and
// how many times memcpy of those bytes it may take.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brisvo::bench {

struct BenchCase {
  std::string name;
  std::uint64_t bytes = 0;  // counted per iteration
  double target = 0;        // allowed time as a multiple of memcpy of `bytes`; 0: a baseline
  bool alsoOnOneCore = true;  // measured on one core too, beside the run on every core
};

// Registers a case with Google Benchmark, then the same case on one core, then memcpy of the
// same bytes, so that all are measured under the same conditions of the machine.
void AddCase(const BenchCase& description, std::function<void(benchmark::State&)> body);
const std::vector<BenchCase>& Cases();

// The name under which the memcpy measured beside a case is reported.
std::string MemcpyName(const BenchCase& c);
// The name of the case run with transfers kept to one core.
std::string OneCoreName(const BenchCase& c);

// memcpy of `bytes` between two buffers written before timing (memcpy_baseline.cpp).
void MemcpyBaseline(benchmark::State& state, std::uint64_t bytes);

}  // namespace brisvo::bench
