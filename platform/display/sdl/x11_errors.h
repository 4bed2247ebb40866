// X11 only: protocol errors about windows that no longer exist are not fatal.
#pragma once

namespace brisvo::display {

// SDL 2.26 wakes its own waits with a client message sent on a second connection to its
// most recent window; when that window has just been destroyed on the main connection the
// server answers BadWindow, and Xlib's default handler ends the process. A window that is
// gone needs nothing more, so BadWindow is ignored; every other error goes on to the
// handler that was installed before.
void IgnoreErrorsOfGoneWindows();

}  // namespace brisvo::display
