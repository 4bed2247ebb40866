// The clock behind Sleep and GetTickCount. The real display keeps the host's clock;
// the headless display installs a virtual one so that a long wait costs nothing.
#pragma once

#include <cstdint>

namespace brisvo::kernel {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  virtual std::uint32_t NowMilliseconds() = 0;
};

// The host's own clock: real waits on the steady clock.
Clock& HostClock();

// Installs `clock` (not owned; null restores the host's clock).
void SetClock(Clock* clock);
Clock& CurrentClock();

}  // namespace brisvo::kernel
