// One reset of the headless platform between tests: every suite's SetUp and TearDown
// go through here, so that what a fresh platform means is written once.
#pragma once

#include "display/headless/headless_display.h"

namespace brisvo::test {

// Ends what a test left behind: the script, the pointer capture, every top-level window
// (destroyed while a finished script still makes modal loops end at once), and every
// queued message; the display's quit state is cleared last.
void CloseEverything();

// CloseEverything, then a fresh headless screen of the given size with an empty queue.
display::HeadlessDisplay& ResetPlatform(int width = display::HeadlessDisplay::kDefaultWidth,
                                        int height = display::HeadlessDisplay::kDefaultHeight);

}  // namespace brisvo::test
