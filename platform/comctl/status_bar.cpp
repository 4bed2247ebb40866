// The status bar: one sunken text field along the bottom of its parent, with a size
// grip in the bottom-right corner that resizes the top-level window when dragged.
#include <algorithm>
#include <memory>

#include "comctl/comctl_classes.h"
#include "gdi/text_layout.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/window.h"
#include "win32/comctl.h"

namespace brisvo::comctl {
namespace {

constexpr int kTopGap = 2;         // face above the field
constexpr int kTextInset = 2;      // from the field's edge to the text: its frame and one pixel
constexpr int kGripSize = 12;      // the grip's square
constexpr int kGripGroups = 3;     // groups of lines in the grip
constexpr int kSmallestWindow = 100;

HFONT StatusFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// One line of text, the field's frame and a little air.
int StatusBarHeight() { return gdi::LineHeightOf(StatusFont()) + 7; }

bool HasGrip(HWND bar) { return (static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)) & SBARS_SIZEGRIP) != 0; }

RECT GripRect(const RECT& client) {
  return RECT{client.right - kGripSize, client.bottom - kGripSize, client.right, client.bottom};
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A dragged grip: where the pointer and the window were when the drag began.
struct StatusBarState : user::ExtraState {
  bool sizing = false;
  POINT pointerAtStart{0, 0};
  RECT windowAtStart{0, 0, 0, 0};
};

StatusBarState* StateOf(HWND bar) {
  user::Window* record = user::FindWindowRecord(bar);
  if (!record) return nullptr;
  if (!record->extraState) record->extraState = std::make_unique<StatusBarState>();
  return dynamic_cast<StatusBarState*>(record->extraState.get());
}

// Lines running from lower left to upper right, each group a white one and two grey.
void DrawGrip(HDC dc, const RECT& grip) {
  for (int group = 0; group < kGripGroups; ++group) {
    const int first = 4 * group + 1;  // distance from the corner, counted along both axes
    for (int line = 0; line < 3; ++line) {
      const COLORREF colour = line == 0 ? user::look::kHighlight : user::look::kShadow;
      const int distance = first + line;
      for (int step = 0; step <= distance; ++step) {
        const int x = grip.right - 1 - step;
        const int y = grip.bottom - 1 - (distance - step);
        if (x >= grip.left && y >= grip.top) SetPixel(dc, x, y, colour);
      }
    }
  }
}

void Paint(HWND bar) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(bar, &paint);
  if (!dc) return;
  RECT client;
  GetClientRect(bar, &client);
  user::look::Fill(dc, client, GetSysColor(COLOR_BTNFACE));
  const RECT field{client.left, client.top + kTopGap, client.right, client.bottom};
  user::look::Bevel(dc, field, user::look::kShadow, user::look::kHighlight);
  const bool grip = HasGrip(bar);
  RECT text{field.left + kTextInset, field.top + 1, field.right - 1 - (grip ? kGripSize : 0), field.bottom - 1};
  HGDIOBJ previousFont = SelectObject(dc, StatusFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const std::string shown = user::look::WindowText(bar);
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previousFont);
  if (grip) DrawGrip(dc, GripRect(client));
  EndPaint(bar, &paint);
}

// The grip resizes the top-level window, unless it fills the screen or cannot be sized.
HWND SizableTopLevel(HWND bar) {
  const HWND top = user::TopLevelOf(bar);
  const user::Window* record = user::FindWindowRecord(top);
  if (!record || record->maximized || !(record->style & WS_THICKFRAME)) return nullptr;
  return top;
}

void BeginSizing(HWND bar, StatusBarState& state, POINT point) {
  RECT client;
  GetClientRect(bar, &client);
  const HWND top = SizableTopLevel(bar);
  if (!HasGrip(bar) || !top || !Inside(GripRect(client), point)) return;
  state.sizing = true;
  GetCursorPos(&state.pointerAtStart);
  GetWindowRect(top, &state.windowAtStart);
  SetCapture(bar);
}

void FollowSizing(HWND bar, const StatusBarState& state) {
  const HWND top = SizableTopLevel(bar);
  if (!top) return;
  POINT pointer;
  GetCursorPos(&pointer);
  const RECT& start = state.windowAtStart;
  const int width = std::max<int>(start.right - start.left + pointer.x - state.pointerAtStart.x, kSmallestWindow);
  const int height = std::max<int>(start.bottom - start.top + pointer.y - state.pointerAtStart.y, kSmallestWindow);
  MoveWindow(top, start.left, start.top, width, height, TRUE);
}

LRESULT CALLBACK StatusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(bar);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      InvalidateRect(bar, nullptr, FALSE);  // the grip and the field's right edge moved
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(bar, message, wParam, lParam);
      InvalidateRect(bar, nullptr, FALSE);
      return result;
    }
    case WM_LBUTTONDOWN:
      if (StatusBarState* state = StateOf(bar))
        BeginSizing(bar, *state, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_MOUSEMOVE:
      if (StatusBarState* state = StateOf(bar); state && state->sizing) FollowSizing(bar, *state);
      return 0;
    case WM_LBUTTONUP:
      if (StatusBarState* state = StateOf(bar); state && state->sizing) {
        state->sizing = false;
        if (GetCapture() == bar) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (StatusBarState* state = StateOf(bar)) state->sizing = false;
      return 0;
    default:
      return DefWindowProcA(bar, message, wParam, lParam);
  }
}

}  // namespace

void RegisterStatusBarClass() {
  user::RegisterBuiltInClass(kStatusBarClass, StatusBarProc, 0, LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace brisvo::comctl

using namespace brisvo::comctl;

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  if (!IsWindow(parent)) return nullptr;
  RegisterStatusBarClass();
  RECT room{0, 0, 0, 0};
  GetClientRect(parent, &room);
  const int height = StatusBarHeight();
  const auto instance = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(GetWindowLongA(parent, GWL_HINSTANCE)));
  return CreateWindowExA(0, kStatusBarClass, text ? text : "", static_cast<DWORD>(style) | WS_CHILD, 0,
                         room.bottom - height, room.right - room.left, height, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
}
