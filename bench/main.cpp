// The benchmark run: every case with memcpy of the same bytes beside it, then the ratio table.
#include <cstring>
#include <iostream>

#include "bench_case.h"
#include "bench_cases.h"
#include "ratio_table.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open-once") == 0) return brisvo::bench::OpenOnce(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--large-picture") == 0) return brisvo::bench::RunLargePicture();
  brisvo::bench::AddRasterCases();
  brisvo::bench::AddDibCases();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  brisvo::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  brisvo::bench::PrintRatioTable(std::cout, reporter.Best());
  benchmark::Shutdown();
  return 0;
}
