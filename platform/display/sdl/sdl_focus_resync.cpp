// When the keyboard moves from one window to another (on a bare X server: every time a
// dropdown is shown and the keyboard handed back), SDL releases every key held as the old
// window loses it and presses again, in the new one, every key still down. For a program
// the key was held all along: an Alt+F chord would otherwise show it a second Alt press,
// which ends the menu the chord just opened.
#include <algorithm>
#include <array>

#include "display/sdl/sdl_display.h"

namespace brisvo::display {

// SDL queues its made-up releases together, straight before the window's focus-lost event.
bool SdlDisplay::IsFocusLossRelease() {
  std::array<SDL_Event, 32> ahead;
  const int count = SDL_PeepEvents(ahead.data(), static_cast<int>(ahead.size()), SDL_PEEKEVENT, SDL_FIRSTEVENT,
                                   SDL_LASTEVENT);
  for (int i = 0; i < count; ++i) {
    const SDL_Event& next = ahead[static_cast<std::size_t>(i)];
    if (next.type == SDL_KEYUP) continue;
    return next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
  }
  return false;
}

// A press of a key whose release is held back is SDL finding it still down: no new press.
bool SdlDisplay::DropsResyncPress(int virtualKey, bool repeat) {
  if (repeat) return false;
  auto held = std::find_if(heldBackReleases_.begin(), heldBackReleases_.end(),
                           [virtualKey](const Event& e) { return e.virtualKey == virtualKey; });
  if (held == heldBackReleases_.end()) return false;
  heldBackReleases_.erase(held);
  return true;
}

// The keyboard has settled: the keys not found held again were really released.
void SdlDisplay::ReleaseHeldBack() {
  for (const Event& release : heldBackReleases_) {
    modifiers_ = release.modifiers;
    pending_.push_back(release);
  }
  heldBackReleases_.clear();
}

}  // namespace brisvo::display
