/*
 * Keeps, for each benchmark name, the lowest wall-clock milliseconds per iteration while the
 * console report goes on as usual. Then, for each registered case, it looks up the every-core
 * time, the one-core time and the memcpy time, and prints the ratio against the case's target.
 */
#include "ratio_table.h"

#include <cstdio>

#include "bench_case.h"

namespace brisvo::bench {

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  benchmark::ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregate rows, failed runs and runs without iterations are left out; the iteration check
    // also keeps the division below from dividing by zero.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
    // The accumulated time is in seconds over all iterations, so 2.4 s over 100 iterations gives
    // 24 ms.
    const double milliseconds = run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
    auto [entry, added] = best_.emplace(run.run_name.function_name, milliseconds);
    if (!added && milliseconds < entry->second) entry->second = milliseconds;
  }
}

void PrintRatioTable(std::ostream& out, const std::map<std::string, double>& best) {
  char line[320];
  // A name with no recorded time prints "-" and returns 0, and the checks below treat that 0 as
  // not measured.
  auto cell = [&best](const std::string& name, char* text, std::size_t size) {
    const auto found = best.find(name);
    if (found == best.end()) std::snprintf(text, size, "%11s", "-");
    else std::snprintf(text, size, "%11.2f", found->second);
    return found == best.end() ? 0.0 : found->second;
  };
  std::snprintf(line, sizeof line, "%-34s %11s %11s %11s %7s %7s  %s\n", "operation", "all cores", "1 core",
                "memcpy ms", "ratio", "target", "result");
  out << "\nWall-clock ms per call, best of the repetitions, on every core and on one; memcpy of the same bytes\n"
         "measured right after each case; the ratio and the target are those of the run on every core.\n"
      << line;
  for (const BenchCase& c : Cases()) {
    char all[32], one[32], copy[32];
    const double time = cell(c.name, all, sizeof all);
    cell(OneCoreName(c), one, sizeof one);
    const double baseline = cell(MemcpyName(c), copy, sizeof copy);
    if (time <= 0 || baseline <= 0) {
      std::snprintf(line, sizeof line, "%-34s %s %s %s %7s %6.1fx  %s\n", c.name.c_str(), all, one, copy, "-", c.target,
                    "not measured");
    } else if (c.target <= 0) {
      // A yardstick of the machine (a plain read or write), not something of ours to judge.
      std::snprintf(line, sizeof line, "%-34s %s %s %s %6.2fx %7s  %s\n", c.name.c_str(), all, one, copy,
                    time / baseline, "-", "baseline");
    } else {
      // For example, 30 ms against 20 ms of memcpy gives 1.50x, which meets a target of 1.5
      // because equal counts as met.
      const double ratio = time / baseline;
      std::snprintf(line, sizeof line, "%-34s %s %s %s %6.2fx %6.1fx  %s\n", c.name.c_str(), all, one, copy, ratio,
                    c.target, ratio <= c.target ? "met" : "not met");
    }
    out << line;
  }
}

}  // namespace brisvo::bench
