/*
 * Installs, once, an Xlib error handler that drops BadWindow and passes every other error to the
 * handler it replaced.
 */
#include "display/sdl/x11_errors.h"

#include <X11/Xlib.h>

namespace brisvo::display {
namespace {

XErrorHandler previousHandler = nullptr;

int IgnoreBadWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void IgnoreErrorsOfGoneWindows() {
  // A second install would make the handler its own predecessor.
  if (previousHandler) return;
  previousHandler = XSetErrorHandler(IgnoreBadWindow);
}

}  // namespace brisvo::display
