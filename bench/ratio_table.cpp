#include "ratio_table.h"

#include <cstdio>

#include "bench_case.h"

namespace brisvo::bench {

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  benchmark::ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
    const double milliseconds = run.cpu_accumulated_time * 1e3 / static_cast<double>(run.iterations);
    auto [entry, added] = best_.emplace(run.run_name.function_name, milliseconds);
    if (!added && milliseconds < entry->second) entry->second = milliseconds;
  }
}

void PrintRatioTable(std::ostream& out, const std::map<std::string, double>& best) {
  char line[256];
  std::snprintf(line, sizeof line, "%-28s %11s %11s %7s %7s  %s\n", "operation", "time ms", "memcpy ms", "ratio",
                "target", "result");
  out << "\nCPU time per call, best of the repetitions; memcpy of the same bytes measured right after each case.\n" << line;
  for (const BenchCase& c : Cases()) {
    const auto time = best.find(c.name);
    const auto baseline = best.find(MemcpyName(c));
    if (time == best.end() || baseline == best.end() || baseline->second <= 0) {
      std::snprintf(line, sizeof line, "%-28s %11s %11s %7s %6.1fx  %s\n", c.name.c_str(), "-", "-", "-", c.target,
                    "not measured");
      out << line;
      continue;
    }
    const double ratio = time->second / baseline->second;
    std::snprintf(line, sizeof line, "%-28s %11.2f %11.2f %6.2fx %6.1fx  %s\n", c.name.c_str(), time->second,
                  baseline->second, ratio, c.target, ratio <= c.target ? "met" : "not met");
    out << line;
  }
}

}  // namespace brisvo::bench
