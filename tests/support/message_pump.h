// Running the queue from a test, without waiting for input.
#pragma once

#include "win32.h"

namespace brisvo::test {

// Handles everything queued (posted messages, input, paints), stopping at WM_QUIT. Keys
// for a modeless `dialog` go through the dialog manager first, as IsDialogMessageA takes them.
void Pump(HWND dialog = nullptr);

// Takes everything queued off without handling it (bounded: a quitting display hands
// out WM_QUIT at every look).
void DrainQueue();

}  // namespace brisvo::test
