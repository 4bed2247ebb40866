// A clock that only moves when told: Sleep and timed waits advance it at once, so a
// program's long waits cost a test nothing.
#pragma once

#include <cstdint>

#include "kernel/clock.h"

namespace brisvo::display {

class VirtualClock final : public kernel::Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override { Advance(milliseconds); }
  std::uint32_t NowMilliseconds() override { return now_; }

  void Advance(std::uint32_t milliseconds) { now_ += milliseconds; }  // wraps like a tick count
  std::uint32_t Now() const { return now_; }

 private:
  std::uint32_t now_ = 0;
};

}  // namespace brisvo::display
