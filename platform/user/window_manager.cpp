// ResetWindowManager: every module's state emptied, in an order that is safe.
#include "user/window_manager.h"

#include "display/display.h"
#include "user/window.h"

namespace brisvo::user {

void ResetWindowManager() {
  // Trackings first: their dropdowns and repeat timer still name live windows and menus.
  ResetMenuTracking();
  ResetScrollBarTracking();
  if (GetCapture()) ReleaseCapture();
  display::CurrentDisplay().CapturePointer(false);
  // The windows go with their usual messages; their timers, contexts and input go with them.
  DestroyAllWindows();
  ResetOpenComboList();
  // What no window held: contexts never released, timers without a window, the messages
  // and records the destruction left behind.
  ResetOpenContexts();
  ResetTimers();
  ResetMessageQueue();
  ResetInputState();
  ResetCursors();
  // No window uses a menu, a procedure token or an application class any more.
  ResetMenus();
  ResetAcceleratorTables();
  ResetProcedureTokens();
  ResetApplicationClasses();
}

}  // namespace brisvo::user
