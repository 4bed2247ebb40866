#include "support/platform_reset.h"

#include "support/message_pump.h"
#include "user/window.h"
#include "win32.h"

namespace brisvo::test {

void CloseEverything() {
  if (GetCapture()) ReleaseCapture();
  for (HWND window : user::TopLevelWindows())
    if (IsWindow(window)) DestroyWindow(window);
  display::Headless().SetIdleHandler(nullptr);
  DrainQueue();
  display::Headless().ClearQuit();
}

display::HeadlessDisplay& ResetPlatform(int width, int height) {
  CloseEverything();
  display::HeadlessDisplay& screen = display::ResetHeadless(width, height);
  DrainQueue();
  return screen;
}

}  // namespace brisvo::test
