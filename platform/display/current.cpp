#include <memory>
#include <utility>

#include "display/display.h"
#include "kernel/clock.h"

namespace brisvo::display {
namespace {

// Holds the process's display; the kernel's clock points into it, so the clock is
// taken back before the display goes away (also at process exit).
class DisplaySlot {
 public:
  ~DisplaySlot() { Replace(nullptr); }

  void Replace(std::unique_ptr<Display> display) {
    kernel::SetClock(display ? &display->Clock() : nullptr);
    std::unique_ptr<Display> old = std::exchange(display_, std::move(display));
    old.reset();
  }
  Display* Get() const { return display_.get(); }

 private:
  std::unique_ptr<Display> display_;
};

DisplaySlot& Slot() {
  static DisplaySlot slot;
  return slot;
}

}  // namespace

Display& CurrentDisplay() {
  DisplaySlot& slot = Slot();
  if (!slot.Get()) slot.Replace(CreateDisplay());
  return *slot.Get();
}

void SetCurrentDisplay(std::unique_ptr<Display> display) { Slot().Replace(std::move(display)); }

void ResetCurrentDisplay() { Slot().Replace(nullptr); }

}  // namespace brisvo::display
