// Placeholder translation unit so the benchmark binary links while its cases are written.
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
