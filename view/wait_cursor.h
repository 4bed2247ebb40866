// The wait cursor shown while a file is read or written.
#pragma once

#include "win32.h"

inline void ShowWaitCursor() {
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  ShowCursor(TRUE);
}

inline void ShowArrowCursor() {
  ShowCursor(FALSE);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}
