// Display events turned into messages: mouse input to the window under the pointer (or
// to the capture), keys to the focus, the close box, and the desktop's moves and sizes.
//
// Mouse coordinates are relative to the receiving window's client area and travel in the
// two 16-bit words of lParam, so a captured pointer left of or above the client area
// reads as a large number through LOWORD and HIWORD. A disabled child passes the pointer
// through to its parent; a disabled top-level window (a modal dialog's owner) gets no
// input at all, and a press on it activates the dialog instead.
#include "display/display.h"
#include "user/controls/controls.h"
#include "user/input_state.h"
#include "user/menu.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// The window under a point and which area of it was hit, as the kHit codes.
struct Hit {
  HWND window = nullptr;
  int area = kHitNowhere;
};

// Right and bottom edges are excluded: for r = {0,0,10,10}, the point (10,5) is outside.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The deepest visible, enabled window under `point` (surface coordinates of `top`).
Hit HitTest(HWND top, POINT point) {
  Hit hit;
  Window* window = FindWindowRecord(top);
  if (!window || !window->visible) return hit;
  // Descends one level per pass. A point outside the current window's client area ends the search
  // as a non-client hit on that window.
  for (;;) {
    const RECT whole = WindowRectOnSurface(*window);
    if (!Inside(ClientRectOnSurface(*window), point)) {
      hit.window = window->handle;
      // Scroll bar rectangles are relative to the window's top-left corner, not to the surface.
      const POINT inWindow{point.x - whole.left, point.y - whole.top};
      if (Inside(ScrollBarRect(*window, SB_VERT), inWindow)) hit.area = kHitVScroll;
      else if (Inside(ScrollBarRect(*window, SB_HORZ), inWindow)) hit.area = kHitHScroll;
      else hit.area = kHitBorder;
      return hit;
    }
    Window* next = nullptr;
    // Children are scanned from the end of the list, so where children overlap the later one wins.
    // Hidden or disabled children are skipped, so the point falls through to their parent.
    for (auto it = window->children.rbegin(); it != window->children.rend() && !next; ++it) {
      Window* child = FindWindowRecord(*it);
      if (child && child->visible && child->enabled && Inside(WindowRectOnSurface(*child), point)) next = child;
    }
    if (!next) {
      hit.window = window->handle;
      hit.area = kHitClient;
      return hit;
    }
    window = next;
  }
}

WPARAM MouseKeyFlags() {
  const InputState& input = Input();
  WPARAM flags = input.buttons & (MK_LBUTTON | MK_RBUTTON);
  if (input.modifiers & display::kShift) flags |= MK_SHIFT;
  if (input.modifiers & display::kControl) flags |= MK_CONTROL;
  return flags;
}

// Example: with the client origin at (100,50), the screen point (90,60) gives x = -10, stored as
// 0xFFF6 in the low word.
LPARAM ClientPoint(const Window& window, POINT screen) {
  const POINT origin = ClientOriginOnScreen(window);
  return MAKELPARAM(screen.x - origin.x, screen.y - origin.y);
}

// A press on a disabled window activates the window that disabled it.
HWND EnabledOwnedWindow(HWND owner) {
  // When several visible, enabled windows share this owner, the last one in TopLevelWindows order
  // is chosen.
  HWND found = nullptr;
  for (HWND handle : TopLevelWindows()) {
    Window* window = FindWindowRecord(handle);
    if (window && window->owner == owner && window->visible && window->enabled) found = handle;
  }
  return found;
}

void SetButton(int button, bool down) {
  // Button 1 is left and 3 is right; any other button maps to no bit and changes nothing.
  const std::uint32_t bit = button == 1 ? MK_LBUTTON : button == 3 ? MK_RBUTTON : 0;
  if (down) Input().buttons |= bit;
  else Input().buttons &= ~bit;
  Input().keys[VK_LBUTTON] = (Input().buttons & MK_LBUTTON) ? 0x80 : 0;
}

// Returns 0 for buttons other than 1 and 3, and callers then post nothing.
UINT ButtonMessage(int button, bool down, bool doubleClick) {
  if (button == 1) return down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
  if (button == 3) return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  return 0;
}

void RouteMouse(const display::Event& event) {
  using Type = display::Event::Type;
  InputState& input = Input();
  HWND top = TopLevelForDisplay(event.window);
  Window* topRecord = FindWindowRecord(top);
  // Event coordinates are relative to the top-level surface. Example: rect.left 200 and event.x 15
  // give screen x 215.
  const POINT screen = topRecord ? POINT{topRecord->rect.left + event.x, topRecord->rect.top + event.y}
                                 : POINT{event.x, event.y};
  input.pointer = screen;
  NoteModifiers(event.modifiers);
  // Moves carry the full button state, which resynchronises it after a release that was missed.
  if (event.type == Type::MouseMove) input.buttons = event.buttons & (MK_LBUTTON | MK_RBUTTON);

  // While a scroll bar is being dragged, it takes every mouse event, and only a left release ends
  // the drag.
  if (ScrollBarTrackingActive()) {
    if (event.type == Type::MouseMove) ScrollBarTrackingMove(screen);
    if (event.type == Type::MouseUp && event.button == 1) {
      SetButton(1, false);
      ScrollBarTrackingRelease(screen);
    }
    return;
  }

  Hit hit;
  // The capturing window gets every event as a client-area hit, wherever the pointer is.
  if (Window* captured = FindWindowRecord(input.capture)) {
    hit.window = captured->handle;
    hit.area = kHitClient;
  } else {
    if (!topRecord) return;
    if (!topRecord->enabled) {
      if (event.type == Type::MouseDown)
        if (HWND dialog = EnabledOwnedWindow(top)) ActivateTopLevel(dialog);
      return;
    }
    // HitTest takes surface coordinates, so the raw event point is passed.
    hit = HitTest(top, POINT{event.x, event.y});
  }
  Window* target = FindWindowRecord(hit.window);
  if (!target || !IsReallyEnabled(*target)) return;
  const HWND handle = hit.window;

  switch (event.type) {
    case Type::MouseMove:
      if (!input.capture) {
        SendMessageA(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(hit.area, WM_MOUSEMOVE));
      }
      // The record is looked up again because the WM_SETCURSOR handler may have destroyed the
      // window.
      if (hit.area == kHitClient && (target = FindWindowRecord(handle)))
        PostMouseMove(handle, MouseKeyFlags(), ClientPoint(*target, screen));
      return;
    case Type::MouseDown: {
      SetButton(event.button, true);
      HWND targetTop = TopLevelOf(handle);
      // Activation comes before the button message and may destroy the target, hence the lookup
      // that follows.
      if (targetTop && targetTop != input.active) ActivateTopLevel(targetTop);
      target = FindWindowRecord(handle);
      if (!target) return;
      if ((hit.area == kHitVScroll || hit.area == kHitHScroll) && event.button == 1) {
        const RECT whole = WindowRectOnSurface(*target);
        const POINT inWindow{event.x - whole.left, event.y - whole.top};
        BeginScrollBarTracking(handle, hit.area == kHitVScroll ? SB_VERT : SB_HORZ, inWindow);
        return;
      }
      if (hit.area != kHitClient) return;
      // Without CS_DBLCLKS on the class, a second click arrives as a plain WM_LBUTTONDOWN.
      const bool doubleClick = event.clicks == 2 && target->windowClass && (target->windowClass->style & CS_DBLCLKS);
      if (UINT message = ButtonMessage(event.button, true, doubleClick))
        PostMouseInput(handle, message, MouseKeyFlags(), ClientPoint(*target, screen));
      return;
    }
    case Type::MouseUp:
      // The button bit clears even on a non-client release, so the held state does not stick.
      SetButton(event.button, false);
      if (hit.area != kHitClient) return;
      if (UINT message = ButtonMessage(event.button, false, false))
        PostMouseInput(handle, message, MouseKeyFlags(), ClientPoint(*target, screen));
      return;
    case Type::MouseWheel: {
      // The wheel goes to the focus window when there is one, otherwise to the window under the
      // pointer. One notch is 120, so event.wheel = -1 puts -120 in the high word, and lParam
      // carries screen coordinates rather than client coordinates.
      HWND wheelTarget = FindWindowRecord(input.focus) ? input.focus : handle;
      const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(event.wheel * 120));
      PostMouseInput(wheelTarget, WM_MOUSEWHEEL, wParam, MAKELPARAM(screen.x, screen.y));
      return;
    }
    default:
      return;
  }
}

void HandleWindowEvent(const display::Event& event) {
  using Type = display::Event::Type;
  HWND handle = TopLevelForDisplay(event.window);
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  switch (event.type) {
    case Type::CloseRequest:
      // The close box of a window under a modal dialog does nothing.
      if (window->enabled && !window->destroying) PostMessageA(handle, WM_CLOSE, 0, 0);
      return;
    case Type::Resized: {
      RECT rect = window->rect;
      // Negative sizes are clamped to 0; the window keeps its left and top edges.
      rect.right = rect.left + (event.width > 0 ? event.width : 0);
      rect.bottom = rect.top + (event.height > 0 ? event.height : 0);
      SetWindowBounds(handle, rect, true, false);
      return;
    }
    case Type::Moved: {
      const RECT& old = window->rect;
      // A move keeps the current width and height.
      SetWindowBounds(handle, RECT{event.x, event.y, event.x + (old.right - old.left), event.y + (old.bottom - old.top)},
                      false, false);
      return;
    }
    case Type::Exposed:
      // The whole surface is marked damaged, so the next paint redraws all of it.
      if (window->top) window->top->damaged = gdi::RectRegion{RECT{0, 0, window->top->surface.width, window->top->surface.height}};
      return;
    case Type::FocusGained:
      // A disabled window passes activation to its enabled owned window, such as its modal dialog.
      if (window->enabled) {
        ActivateTopLevel(handle);
      } else if (HWND dialog = EnabledOwnedWindow(handle)) {
        ActivateTopLevel(dialog);
      }
      return;
    default:
      return;
  }
}

}  // namespace

// Quit is handled first. Open menus, then combo lists, see every other event before routing, and a
// true return from either consumes the event. Any type not listed here goes to HandleWindowEvent.
void HandleDisplayEvent(const display::Event& event) {
  using Type = display::Event::Type;
  if (event.type == Type::Quit) {
    PostQuitMessage(0);
    return;
  }
  if (MenuHandleEvent(event)) return;
  if (ComboListHandleEvent(event)) return;
  switch (event.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      RouteKeyEvent(event);
      return;
    case Type::Character:
      RouteCharacterEvent(event);
      return;
    case Type::MouseMove:
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseWheel:
      RouteMouse(event);
      return;
    default:
      HandleWindowEvent(event);
      return;
  }
}

}  // namespace brisvo::user
