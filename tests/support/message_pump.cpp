/*
 * Runs or empties the calling thread's queue without ever blocking: Pump dispatches what it finds,
 * and DrainQueue discards it.
 */
#include "support/message_pump.h"

namespace brisvo::test {

void Pump(HWND dialog) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return;
    // IsWindow skips the dialog manager once a pumped message has destroyed the dialog.
    if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void DrainQueue() {
  MSG msg;
  for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
  }
}

}  // namespace brisvo::test
