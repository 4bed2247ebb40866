// "SCROLLBAR": a scroll-bar control (SBS_HORZ or SBS_VERT). Its range and position are
// the SB_CTL state the scroll-bar calls keep; it is drawn and mouse-tracked the way the
// windows' own bars are, and its keys become WM_HSCROLL / WM_VSCROLL to the parent with
// the control's handle in lParam.
#include <memory>

#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

struct ScrollControlState : ExtraState {
  int heldKey = 0;  // a key-down sent a step; its key-up ends the scroll
};

// Reads the style on each call, so a style change takes effect at the next paint or message.
bool IsVertical(HWND control) { return (static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & SBS_VERT) != 0; }

ScrollControlState* StateOf(Window& record) {
  if (!record.extraState) record.extraState = std::make_unique<ScrollControlState>();
  return dynamic_cast<ScrollControlState*>(record.extraState.get());
}

// Scrolling needs a range with max above min and the record passing IsReallyEnabled.
bool CanScroll(Window& record) {
  const ScrollBarState* bar = ScrollBarOf(record, SB_CTL);
  return bar && bar->max > bar->min && IsReallyEnabled(record);
}

// The thumb's extent along the bar, found from the bar's own hit test.
bool ThumbRect(const RECT& area, bool vertical, const ScrollBarState& bar, RECT& thumb) {
  const int length = vertical ? area.bottom - area.top : area.right - area.left;
  const int middle = vertical ? (area.left + area.right) / 2 : (area.top + area.bottom) / 2;
  int first = -1, last = -1;
  for (int along = 0; along < length; ++along) {
    const POINT point = vertical ? POINT{middle, area.top + along} : POINT{area.left + along, middle};
    if (HitTestScrollBar(area, vertical, bar, point) != ScrollPart::Thumb) continue;
    if (first < 0) first = along;
    last = along;
  }
  if (first < 0) return false;
  // The thumb spans the bar's full width across, and only the probed extent along it.
  thumb = vertical ? RECT{area.left, area.top + first, area.right, area.top + last + 1}
                   : RECT{area.left + first, area.top, area.left + last + 1, area.bottom};
  return true;
}

void Paint(HWND control) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(control, &paint);
  if (!dc) return;
  Window* record = FindWindowRecord(control);
  const ScrollBarState* bar = record ? ScrollBarOf(*record, SB_CTL) : nullptr;
  if (record && bar) {
    RECT client;
    GetClientRect(control, &client);
    const bool vertical = IsVertical(control);
    // A bar that cannot scroll is drawn with that state passed in as false.
    DrawScrollBar(dc, client, vertical, *bar, CanScroll(*record));
    // The focused bar marks its thumb, so the keyboard's target can be seen.
    RECT thumb;
    // Probing costs one hit test per pixel of length, and it runs only while the bar has focus.
    // The frame is inset 3 pixels inside the thumb.
    if (GetFocus() == control && ThumbRect(client, vertical, *bar, thumb))
      look::FocusFrame(dc, RECT{thumb.left + 3, thumb.top + 3, thumb.right - 3, thumb.bottom - 3});
  }
  EndPaint(control, &paint);
}

void Send(HWND control, int code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  // The code goes in the low word with 0 in the high word. lParam carries the control's handle,
  // which tells the parent it is not one of its own bars.
  SendMessageA(parent, IsVertical(control) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), 0),
               reinterpret_cast<LPARAM>(control));
}

int CodeOfKey(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      // SB_LINELEFT and SB_LINEUP share one value, so one code serves both orientations; the
      // parent message chosen in Send tells them apart.
      return SB_LINELEFT;
    case VK_RIGHT:
    case VK_DOWN:
      return SB_LINERIGHT;
    case VK_PRIOR:
      return SB_PAGELEFT;
    case VK_NEXT:
      return SB_PAGERIGHT;
    case VK_HOME:
      return SB_LEFT;
    case VK_END:
      return SB_RIGHT;
    default:
      return -1;
  }
}

LRESULT CALLBACK ScrollBarProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = FindWindowRecord(control);
  ScrollControlState* state = record ? StateOf(*record) : nullptr;
  if (!record || !state) return DefWindowProcA(control, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      Paint(control);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press on a bar that cannot scroll is ignored completely, without even taking focus.
      if (!CanScroll(*record)) return 0;
      // Only a tab-stop bar takes focus on a press. Setting focus may destroy the control, hence
      // the IsWindow check.
      if ((record->style & WS_TABSTOP) && GetFocus() != control) {
        SetFocus(control);
        if (!IsWindow(control)) return 0;
      }
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // From here on, the shared scroll-bar tracking follows the mouse for SB_CTL.
      BeginScrollBarTracking(control, SB_CTL, point);
      return 0;
    }
    case WM_KEYDOWN: {
      const int code = CodeOfKey(wParam);
      // Keys that are not navigation keys go on to DefWindowProcA.
      if (code < 0) break;
      if (!CanScroll(*record)) return 0;
      // Remembers the key so that only its own key-up sends SB_ENDSCROLL. Each auto-repeated
      // key-down sends another step.
      state->heldKey = static_cast<int>(wParam);
      Send(control, code);
      return 0;
    }
    case WM_KEYUP:
      // Key-ups of other keys, or any key-up with no key held, go on to DefWindowProcA.
      if (state->heldKey != 0 && static_cast<int>(wParam) == state->heldKey) {
        state->heldKey = 0;
        Send(control, SB_ENDSCROLL);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      NoteDialogFocus(control);
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace

void RegisterScrollBarControlClass() { RegisterBuiltInClass("SCROLLBAR", ScrollBarProc, 0, nullptr); }

}  // namespace brisvo::user
