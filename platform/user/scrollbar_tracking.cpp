// Following a press on a scroll bar (a window's own or a SCROLLBAR control's) until the
// button is released: the thumb drag, and the repeat timer of a held arrow or page area.
#include <algorithm>
#include <cstdint>

#include "display/display.h"
#include "user/scrollbar_layout.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

struct Tracking {
  bool active = false;
  HWND window = nullptr;
  int bar = SB_VERT;
  ScrollPart part = ScrollPart::None;
  bool vertical = true;
  RECT areaOnScreen{0, 0, 0, 0};
  int grab = 0;  // pointer offset from the thumb's start when the drag began
  POINT pointer{0, 0};  // last pointer position on the screen
};

// A held arrow or page area repeats its request, as desktop bars do: after a pause, then
// at a steady pace while the pointer stays on the part pressed. The timer sits on the
// tracked window under an id no program chooses; the queue hands its WM_TIMER here.
constexpr UINT_PTR kRepeatTimer = 0x5C7011u;
constexpr UINT kRepeatDelay = 400;
constexpr UINT kRepeatPeriod = 50;

Tracking& CurrentTracking() { return ModuleState<Tracking>(); }

bool BarIsVertical(const Window& window, int bar) {
  if (bar == SB_CTL) return (window.style & SBS_VERT) != 0;
  return bar == SB_VERT;
}

// The bar's area in screen coordinates.
RECT BarAreaOnScreen(const Window& window, int bar) {
  Window* top = FindWindowRecord(TopLevelOf(window.handle));
  const LONG dx = top ? top->rect.left : 0;
  const LONG dy = top ? top->rect.top : 0;
  RECT area;
  if (bar == SB_CTL) {
    area = ClientRectOnSurface(window);
  } else {
    RECT inWindow = ScrollBarRect(window, bar);
    RECT whole = WindowRectOnSurface(window);
    area = RECT{whole.left + inWindow.left, whole.top + inWindow.top, whole.left + inWindow.right,
                whole.top + inWindow.bottom};
  }
  return RECT{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
}

void Notify(const Tracking& tracking, WORD code, int position) {
  Window* window = FindWindowRecord(tracking.window);
  if (!window) return;
  const UINT message = tracking.vertical ? WM_VSCROLL : WM_HSCROLL;
  const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(position & 0xFFFF));
  if (tracking.bar == SB_CTL) {
    SendMessageA(window->parent, message, wParam, reinterpret_cast<LPARAM>(tracking.window));
  } else {
    SendMessageA(tracking.window, message, wParam, 0);
  }
}

// The request of a pressed arrow or page area.
void SendStep(const Tracking& tracking) {
  switch (tracking.part) {
    case ScrollPart::LineUp: Notify(tracking, SB_LINEUP, 0); break;
    case ScrollPart::LineDown: Notify(tracking, SB_LINEDOWN, 0); break;
    case ScrollPart::PageUp: Notify(tracking, SB_PAGEUP, 0); break;
    case ScrollPart::PageDown: Notify(tracking, SB_PAGEDOWN, 0); break;
    default: break;
  }
}

void RedrawBar(HWND handle, int bar) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  if (bar == SB_CTL) {
    InvalidateWindow(*window, nullptr, false, false);
  } else {
    InvalidateScrollBar(*window, bar);
  }
}

int TrackPositionAt(const Tracking& tracking, const ScrollBarState& state, POINT screen) {
  ScrollBarLayout layout = LayOutScrollBar(RECT{0, 0, tracking.areaOnScreen.right - tracking.areaOnScreen.left,
                                 tracking.areaOnScreen.bottom - tracking.areaOnScreen.top},
                            tracking.vertical, state, state.pos);
  const int track = layout.length - 2 * layout.arrow;
  const int room = track - layout.thumbSize;
  if (layout.thumbSize == 0 || room <= 0) return state.pos;
  const int along = tracking.vertical ? screen.y - tracking.areaOnScreen.top : screen.x - tracking.areaOnScreen.left;
  const std::int64_t offset = std::clamp(along - tracking.grab - layout.arrow, 0, room);
  const std::int64_t limit = ScrollLimit(state);
  // Rounded to the nearest position, so the thumb follows the pointer both ways alike.
  return static_cast<int>(state.min + (offset * (limit - state.min) + room / 2) / room);
}

}  // namespace

ScrollPart PressedScrollPart(const ScrollBarState& state) {
  const Tracking& tracking = CurrentTracking();
  if (!tracking.active) return ScrollPart::None;
  Window* window = FindWindowRecord(tracking.window);
  return window && ScrollBarOf(*window, tracking.bar) == &state ? tracking.part : ScrollPart::None;
}

// The repeat timer goes with the tracking; the window keeps its own scroll position.
void ResetScrollBarTracking() {
  const Tracking tracking = CurrentTracking();
  CurrentTracking() = Tracking{};
  if (!tracking.active) return;
  KillTimer(tracking.window, kRepeatTimer);
  if (Window* window = FindWindowRecord(tracking.window))
    if (ScrollBarState* state = ScrollBarOf(*window, tracking.bar)) state->tracking = false;
}

void BeginScrollBarTracking(HWND handle, int bar, POINT point) {
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  ScrollBarState* state = ScrollBarOf(*window, bar);
  if (!state || !IsScrollable(*state) || !IsReallyEnabled(*window)) return;
  Tracking tracking;
  tracking.window = handle;
  tracking.bar = bar;
  tracking.vertical = BarIsVertical(*window, bar);
  tracking.areaOnScreen = BarAreaOnScreen(*window, bar);
  // `point` is in window coordinates for own bars, client coordinates for a control.
  RECT origin = bar == SB_CTL ? ClientRectOnSurface(*window) : WindowRectOnSurface(*window);
  Window* top = FindWindowRecord(TopLevelOf(handle));
  POINT screen{point.x + origin.left + (top ? top->rect.left : 0), point.y + origin.top + (top ? top->rect.top : 0)};
  const RECT local{0, 0, tracking.areaOnScreen.right - tracking.areaOnScreen.left,
                   tracking.areaOnScreen.bottom - tracking.areaOnScreen.top};
  const POINT inBar{screen.x - tracking.areaOnScreen.left, screen.y - tracking.areaOnScreen.top};
  tracking.part = HitTestScrollBar(local, tracking.vertical, *state, inBar);
  if (tracking.part == ScrollPart::None) return;
  tracking.active = true;
  tracking.pointer = screen;
  if (tracking.part != ScrollPart::Thumb) SetTimer(handle, kRepeatTimer, kRepeatDelay, nullptr);
  if (tracking.part == ScrollPart::Thumb) {
    ScrollBarLayout layout = LayOutScrollBar(local, tracking.vertical, *state, state->pos);
    tracking.grab = (tracking.vertical ? inBar.y : inBar.x) - layout.thumbStart;
    state->tracking = true;
    state->trackPos = state->pos;
  }
  CurrentTracking() = tracking;
  display::CurrentDisplay().CapturePointer(true);
  RedrawBar(handle, bar);
  SendStep(tracking);
}

namespace {

// One step of a held arrow or page area; the thumb reaching the pointer (the part under
// it changes) or the pointer leaving the part holds the steps back.
void RepeatStep() {
  const Tracking tracking = CurrentTracking();
  Window* window = FindWindowRecord(tracking.window);
  ScrollBarState* state = window ? ScrollBarOf(*window, tracking.bar) : nullptr;
  if (!state) return;
  const RECT local{0, 0, tracking.areaOnScreen.right - tracking.areaOnScreen.left,
                   tracking.areaOnScreen.bottom - tracking.areaOnScreen.top};
  const POINT inBar{tracking.pointer.x - tracking.areaOnScreen.left, tracking.pointer.y - tracking.areaOnScreen.top};
  if (HitTestScrollBar(local, tracking.vertical, *state, inBar) != tracking.part) return;
  SendStep(tracking);
}

}  // namespace

bool ScrollBarTrackingActive() { return CurrentTracking().active; }

void ScrollBarTrackingMove(POINT screen) {
  Tracking& tracking = CurrentTracking();
  if (!tracking.active) return;
  tracking.pointer = screen;
  if (tracking.part != ScrollPart::Thumb) return;
  Window* window = FindWindowRecord(tracking.window);
  ScrollBarState* state = window ? ScrollBarOf(*window, tracking.bar) : nullptr;
  if (!state) {
    tracking = Tracking{};
    return;
  }
  const int position = TrackPositionAt(tracking, *state, screen);
  if (position == state->trackPos) return;
  state->trackPos = position;
  RedrawBar(tracking.window, tracking.bar);
  Notify(tracking, SB_THUMBTRACK, position);
}

bool ScrollBarRepeatTimer(HWND window, UINT_PTR id) {
  if (id != kRepeatTimer) return false;
  const Tracking& tracking = CurrentTracking();
  if (!tracking.active || tracking.window != window || tracking.part == ScrollPart::Thumb) {
    KillTimer(window, kRepeatTimer);  // left over from a tracking that has ended
    return true;
  }
  SetTimer(window, kRepeatTimer, kRepeatPeriod, nullptr);  // after the first pause, the steady pace
  RepeatStep();
  return true;
}

void ScrollBarTrackingRelease(POINT screen) {
  Tracking tracking = CurrentTracking();
  if (!tracking.active) return;
  CurrentTracking() = Tracking{};
  KillTimer(tracking.window, kRepeatTimer);
  if (GetCapture() == nullptr) display::CurrentDisplay().CapturePointer(false);
  Window* window = FindWindowRecord(tracking.window);
  ScrollBarState* state = window ? ScrollBarOf(*window, tracking.bar) : nullptr;
  if (!state) return;
  if (tracking.part == ScrollPart::Thumb) {
    const int position = TrackPositionAt(tracking, *state, screen);
    state->trackPos = position;
    Notify(tracking, SB_THUMBPOSITION, position);
    window = FindWindowRecord(tracking.window);
    state = window ? ScrollBarOf(*window, tracking.bar) : nullptr;
    if (state) state->tracking = false;
  }
  RedrawBar(tracking.window, tracking.bar);
  Notify(tracking, SB_ENDSCROLL, 0);
}

}  // namespace brisvo::user
