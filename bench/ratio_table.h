// Records the best time of each case while the usual console report runs, and prints the
// closing table: each case beside memcpy of the same bytes.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace brisvo::bench {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Best CPU milliseconds per iteration over the repetitions, by benchmark name.
  const std::map<std::string, double>& Best() const { return best_; }

 private:
  std::map<std::string, double> best_;
};

void PrintRatioTable(std::ostream& out, const std::map<std::string, double>& best);

}  // namespace brisvo::bench
