// The host's clock: a real display waits for real.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#include "kernel/clock.h"

namespace brisvo::display {

class HostClock final : public kernel::Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  std::uint32_t NowMilliseconds() override {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

}  // namespace brisvo::display
