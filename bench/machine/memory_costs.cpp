// brisvo-memory-costs: what this machine's memory costs for the work a whole job on the
// 8000 x 6000 picture cannot avoid, measured plainly (no program code), on every core as the
// transfers run: filling a fresh block of one copy's size (192 MB at 4 bytes a pixel), mapped
// in a megabyte at a time as the platform's writers do; copying one copy into another already
// mapped; inverting one copy in place. Prints one line per cost on stdout,
//   NAME first=MS best=MS median=MS
// the first run in this fresh process, as a user's first job meets it, then the best and the
// median of all (later fresh blocks may be pages the process has just given back, so the best
// is the least such work can cost here).
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#if defined(_OPENMP)
#include <omp.h>
#endif

namespace {

constexpr std::size_t kCopyBytes = std::size_t{8000} * 6000 * 4;
constexpr std::size_t kStepBytes = std::size_t{1} << 20;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

// An anonymous mapping of its own, so that every round's fresh block is new to the process.
class Mapping {
 public:
  explicit Mapping(std::size_t bytes) : bytes_(bytes) {
    void* start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    start_ = start == MAP_FAILED ? nullptr : static_cast<unsigned char*>(start);
  }
  ~Mapping() {
    if (start_) ::munmap(start_, bytes_);
  }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  unsigned char* data() const { return start_; }

 private:
  unsigned char* start_ = nullptr;
  std::size_t bytes_;
};

void MapIn([[maybe_unused]] unsigned char* start, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  ::madvise(start, bytes, MADV_POPULATE_WRITE);
#endif
}

// Runs work(first, count) over [0, bytes) in one contiguous share per core.
template <typename Work>
void OnEveryCore(std::size_t bytes, Work work) {
#pragma omp parallel
  {
    const auto [first, count] = [&] {
      int cores = 1, core = 0;
#if defined(_OPENMP)
      cores = omp_get_num_threads();
      core = omp_get_thread_num();
#endif
      const std::size_t share = bytes / static_cast<std::size_t>(cores) / kStepBytes * kStepBytes;
      const std::size_t from = share * static_cast<std::size_t>(core);
      return std::pair{from, core == cores - 1 ? bytes - from : share};
    }();
    work(first, count);
  }
}

template <typename Work>
double TimeMs(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Cost {
  const char* name;
  std::vector<double> ms;
};

void Print(const Cost& cost) {
  std::vector<double> sorted = cost.ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%s first=%.1f best=%.1f median=%.1f\n", cost.name, cost.ms.front(), sorted.front(),
              sorted[sorted.size() / 2]);
}

}  // namespace

int main() {
  Mapping from(kCopyBytes), to(kCopyBytes);
  if (!from.data() || !to.data()) {
    std::fprintf(stderr, "brisvo-memory-costs: cannot map two blocks of %zu bytes\n", kCopyBytes);
    return 1;
  }
  Cost fill{"fresh_fill", {}}, copy{"copy", {}}, invert{"invert", {}};
  for (int round = 0; round < kRounds; ++round) {
    Mapping fresh(kCopyBytes);
    if (!fresh.data()) {
      std::fprintf(stderr, "brisvo-memory-costs: cannot map a fresh block of %zu bytes\n", kCopyBytes);
      return 1;
    }
    fill.ms.push_back(TimeMs([&] {
      OnEveryCore(kCopyBytes, [&](std::size_t first, std::size_t count) {
        for (std::size_t done = 0; done < count; done += kStepBytes) {
          const std::size_t step = std::min(kStepBytes, count - done);
          MapIn(fresh.data() + first + done, step);
          std::memset(fresh.data() + first + done, 0x5A, step);
        }
      });
    }));
    if (round == 0) {  // both blocks mapped and written before the warm costs are timed
      std::memset(from.data(), 0x5A, kCopyBytes);
      std::memset(to.data(), 0, kCopyBytes);
    }
    copy.ms.push_back(TimeMs([&] {
      OnEveryCore(kCopyBytes, [&](std::size_t first, std::size_t count) {
        std::memcpy(to.data() + first, from.data() + first, count);
      });
    }));
    invert.ms.push_back(TimeMs([&] {
      OnEveryCore(kCopyBytes, [&](std::size_t first, std::size_t count) {
        auto* words = reinterpret_cast<std::uint64_t*>(to.data() + first);
        for (std::size_t i = 0; i < count / sizeof(std::uint64_t); ++i) words[i] = ~words[i];
      });
    }));
  }
  Print(fill);
  Print(copy);
  Print(invert);
  return 0;
}
