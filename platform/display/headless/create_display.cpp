/*
 * Supplies the headless screen as the process's display: CreateDisplay makes one, Headless returns
 * the current display and aborts unless it is a HeadlessDisplay, and ResetHeadless installs a
 * fresh one of a given size.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "display/headless/headless_display.h"

namespace brisvo::display {

std::unique_ptr<Display> CreateDisplay() { return std::make_unique<HeadlessDisplay>(); }

HeadlessDisplay& Headless() {
  auto* headless = dynamic_cast<HeadlessDisplay*>(&CurrentDisplay());
  if (!headless) {
    std::fputs("brisvo: the current display is not the headless one\n", stderr);
    std::abort();
  }
  return *headless;
}

HeadlessDisplay& ResetHeadless(int width, int height) {
  auto display = std::make_unique<HeadlessDisplay>(width, height);
  // The reference is taken before the move, because `display` is empty once ownership passes to
  // SetCurrentDisplay.
  HeadlessDisplay& headless = *display;
  SetCurrentDisplay(std::move(display));
  return headless;
}

}  // namespace brisvo::display
