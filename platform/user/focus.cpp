// Keyboard focus, mouse capture and the active top-level window.
#include "display/display.h"
#include "user/input_state.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr WORD kActive = 1;    // WA_ACTIVE
constexpr WORD kInactive = 0;  // WA_INACTIVE

}  // namespace

InputState& Input() { return ModuleState<InputState>(); }

void ResetInputState() { Input() = InputState{}; }

std::uint32_t CurrentModifiers() { return Input().modifiers; }

POINT LastPointerPosition() { return Input().pointer; }

// A null handle deactivates, and a handle with no record is ignored. The raise runs even when the
// window is already active, so clicking the active window still brings it forward. The new value
// is stored before either WM_ACTIVATE goes out, so handlers calling GetActiveWindow see it.
void ActivateTopLevel(HWND topLevel) {
  InputState& input = Input();
  Window* window = FindWindowRecord(topLevel);
  if (topLevel && !window) return;
  if (window && window->visible && window->top && window->top->displayId) {
    RaiseInZOrder(topLevel);
    display::CurrentDisplay().Raise(window->top->displayId);
  }
  if (input.active == topLevel) return;
  const HWND previous = input.active;
  input.active = topLevel;
  // The records are checked again before each send because the previous window's WM_ACTIVATE
  // handler may destroy a window or activate another one.
  if (FindWindowRecord(previous)) SendMessageA(previous, WM_ACTIVATE, MAKEWPARAM(kInactive, 0), reinterpret_cast<LPARAM>(topLevel));
  if (topLevel && FindWindowRecord(topLevel) && input.active == topLevel) {
    SendMessageA(topLevel, WM_ACTIVATE, MAKEWPARAM(kActive, 0), reinterpret_cast<LPARAM>(previous));
  }
  // With nothing active, nothing keeps the keyboard focus.
  if (!input.active && input.focus) SetFocus(nullptr);
}

// Clears every reference the input state holds to `window`, so no later message is routed to its
// handle.
void ForgetWindowInput(HWND window) {
  InputState& input = Input();
  if (input.focus == window) input.focus = nullptr;
  if (input.active == window) input.active = nullptr;
  if (input.capture == window) {
    input.capture = nullptr;
    // While a scroll bar is being dragged, the display keeps the pointer captured for it.
    if (!ScrollBarTrackingActive()) display::CurrentDisplay().CapturePointer(false);
  }
  if (input.lastKey.target == window) input.lastKey = KeyStroke{};
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

// Returns the previous focus. A null window clears the focus, and an unknown window changes
// nothing and returns null.
HWND SetFocus(HWND window) {
  InputState& input = Input();
  if (window && !FindWindowRecord(window)) return nullptr;
  const HWND previous = input.focus;
  if (window == previous) return previous;
  if (window) {
    HWND top = TopLevelOf(window);
    if (top != input.active) ActivateTopLevel(top);
    // Activation may have destroyed `window` through a WM_ACTIVATE handler.
    if (!FindWindowRecord(window)) return previous;
  }
  // The focus is read again because activation may already have changed it; for example,
  // deactivation calls SetFocus(nullptr).
  const HWND losing = input.focus;
  input.focus = window;
  if (losing && losing != window && FindWindowRecord(losing))
    SendMessageA(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && input.focus == window && FindWindowRecord(window))
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  return previous;
}

HWND GetFocus() { return Input().focus; }

HWND GetActiveWindow() { return Input().active; }

// Returns null when `window` has no top-level window, and otherwise the previously active window.
HWND SetActiveWindow(HWND window) {
  const HWND previous = Input().active;
  HWND top = TopLevelOf(window);
  if (!top) return nullptr;
  ActivateTopLevel(top);
  return previous;
}

// A window with no record leaves the capture unchanged. The display capture is switched on for
// each accepted call, including a repeat for the same window.
HWND SetCapture(HWND window) {
  InputState& input = Input();
  const HWND previous = input.capture;
  if (!FindWindowRecord(window)) return previous;
  input.capture = window;
  display::CurrentDisplay().CapturePointer(true);
  if (previous && previous != window && FindWindowRecord(previous))
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

// Always succeeds. The window that loses capture gets WM_CAPTURECHANGED with an lParam of 0,
// meaning no new owner.
BOOL ReleaseCapture() {
  InputState& input = Input();
  const HWND previous = input.capture;
  input.capture = nullptr;
  if (!ScrollBarTrackingActive()) display::CurrentDisplay().CapturePointer(false);
  if (previous && FindWindowRecord(previous)) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Input().capture; }
