/*
 * Sleep and GetTickCount go through whichever clock SetClock installed, else through a
 * steady-clock one made on first use. The installed pointer is neither owned nor locked, so its
 * clock must outlive every call.
 */
#include "kernel/clock.h"

#include <chrono>
#include <thread>

#include "win32/kernel.h"

namespace brisvo::kernel {
namespace {

class SteadyClock final : public Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  std::uint32_t NowMilliseconds() override {
    using namespace std::chrono;
    // Cut to 32 bits, the count wraps about every 49.7 days, so compare differences rather than
    // values.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

Clock* installed = nullptr;

}  // namespace

Clock& HostClock() {
  static SteadyClock clock;
  return clock;
}

void SetClock(Clock* clock) { installed = clock; }
Clock& CurrentClock() { return installed ? *installed : HostClock(); }

}  // namespace brisvo::kernel

void Sleep(DWORD milliseconds) { brisvo::kernel::CurrentClock().Sleep(milliseconds); }
DWORD GetTickCount() { return brisvo::kernel::CurrentClock().NowMilliseconds(); }
