// Window timers as the message queue sees them.
//
// Timers post nothing: like paint requests, a WM_TIMER is made when the queue is asked
// for a message and a timer's time has come. The queue hands one out after posted
// messages and paint requests, and while it waits for input it waits no longer than
// the next timer is due.
#pragma once

#include "win32/user.h"

namespace brisvo::user {

// The WM_TIMER of a due timer of a window inside `filter` (any window when null), the
// longest overdue first. With `remove`, the timer's next time is counted from now.
// False when none is due.
bool TakeDueTimer(HWND filter, bool remove, MSG* msg);

// Milliseconds until the earliest timer of a window inside `filter` (any window when
// null) comes due: 0 when one is due now, -1 when there is none.
int MillisecondsToNextTimer(HWND filter);

}  // namespace brisvo::user
