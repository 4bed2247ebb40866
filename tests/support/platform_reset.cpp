/*
 * Brings the headless platform back to a fresh state between tests, one step after another in a
 * fixed order.
 */
#include "support/platform_reset.h"

#include "support/message_pump.h"
#include "user/window_manager.h"

namespace brisvo::test {

void CloseEverything() {
  user::ResetWindowManager();
  // The idle handler is removed only after the window manager reset, so the finished script can
  // still end modal loops while windows are destroyed.
  display::Headless().SetIdleHandler(nullptr);
  DrainQueue();
  display::Headless().ClearQuit();
}

display::HeadlessDisplay& ResetPlatform(int width, int height) {
  CloseEverything();
  display::HeadlessDisplay& screen = display::ResetHeadless(width, height);
  // Drained again so that the returned screen starts with an empty queue.
  DrainQueue();
  return screen;
}

}  // namespace brisvo::test
