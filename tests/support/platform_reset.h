// One reset of the headless platform between tests: every suite's SetUp and TearDown
// go through here, so that what a fresh platform means is written once.
#pragma once

#include "display/headless/headless_display.h"

namespace brisvo::test {

// Ends what a test left behind: the window manager's whole state (every window, destroyed
// while a finished script still makes modal loops end at once; classes, timers, capture,
// menus, the queue), then the script and the display's waiting input; the display's quit
// state is cleared last.
void CloseEverything();

// CloseEverything, then a fresh headless screen of the given size with an empty queue.
display::HeadlessDisplay& ResetPlatform(int width = display::HeadlessDisplay::kDefaultWidth,
                                        int height = display::HeadlessDisplay::kDefaultHeight);

}  // namespace brisvo::test
