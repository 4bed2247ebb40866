// The toolbar: picture buttons in a row that send their command to the parent when
// clicked, greyed and silent while disabled.
#include <cstddef>
#include <memory>

#include "comctl/comctl_classes.h"
#include "comctl/toolbar_internal.h"
#include "comctl/toolbar_state.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "win32/comctl.h"

namespace brisvo::comctl {
namespace {

// What CreateToolbarEx hands to the new window's WM_CREATE.
struct ToolbarCreation {
  std::vector<ToolbarEntry> entries;
  ToolbarMetrics metrics;
  HBITMAP strip = nullptr;  // borrowed for the creation only
  int pictureCount = 0;
};

POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void DrawButton(HDC dc, const ToolbarState& state, const ToolbarEntry& entry, bool pressedLook) {
  const RECT& r = entry.rect;
  if (pressedLook) {
    user::look::SunkenEdge(dc, r);
  } else {
    user::look::RaisedEdge(dc, r);
  }
  const int shift = pressedLook ? 1 : 0;
  // The picture is centred in the button and moved one pixel right and down while pressed; with
  // the default 23×22 button and 16×15 picture, x = left + (23 − 16) / 2 = left + 3, and left + 4
  // when pressed.
  const int x = r.left + (r.right - r.left - state.metrics.image.cx) / 2 + shift;
  const int y = r.top + (r.bottom - r.top - state.metrics.image.cy) / 2 + shift;
  // The last argument picks the enabled or the greyed strip, so a disabled button shows the greyed
  // picture.
  state.images.Draw(dc, entry.image, x, y, entry.enabled);
}

void Paint(HWND toolbar, const ToolbarState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(toolbar, &paint);
  if (!dc) return;
  RECT client;
  GetClientRect(toolbar, &client);
  // The whole client area is filled here, which is why WM_ERASEBKGND can skip erasing.
  user::look::Fill(dc, client, GetSysColor(COLOR_BTNFACE));
  // The divider between the menu bar and the buttons.
  user::look::HorizontalLine(dc, client.left, client.right, 0, user::look::kShadow);
  user::look::HorizontalLine(dc, client.left, client.right, 1, user::look::kHighlight);
  for (std::size_t i = 0; i < state.entries.size(); ++i) {
    const ToolbarEntry& entry = state.entries[i];
    // Separators draw nothing but the face colour, and buttons outside the update rectangle are
    // skipped.
    if (entry.separator || !Overlaps(entry.rect, paint.rcPaint)) continue;
    // A button looks pressed only while the pointer that pressed it is still over it; dragging off
    // shows it raised again.
    DrawButton(dc, state, entry, state.pressed == static_cast<int>(i) && state.pressedInside);
  }
  EndPaint(toolbar, &paint);
}

void EndPress(HWND toolbar, ToolbarState& state) {
  const int index = state.pressed;
  if (index < 0) return;
  // The press is cleared before the capture is released, so a WM_CAPTURECHANGED that the release
  // brings finds nothing pressed and does not redraw a second time.
  state.pressed = -1;
  state.pressedInside = false;
  if (GetCapture() == toolbar) ReleaseCapture();
  RedrawEntry(toolbar, state, index);
}

void ButtonDown(HWND toolbar, ToolbarState& state, POINT point) {
  TooltipCancel(toolbar, state);
  const int index = ButtonAt(state.entries, point);
  // A press on a separator, on empty space or on a disabled button is ignored and takes no
  // capture.
  if (index < 0 || !state.entries[static_cast<std::size_t>(index)].enabled) return;
  state.pressed = index;
  state.pressedInside = true;
  // Capture keeps mouse messages coming while the pointer is off the toolbar, so the release is
  // seen wherever it happens.
  SetCapture(toolbar);
  RedrawEntry(toolbar, state, index);
}

void PointerMoved(HWND toolbar, ToolbarState& state, POINT point) {
  if (state.pressed < 0) {
    // With no button held, movement only drives the tooltips.
    TooltipPointerMoved(toolbar, state, point);
    return;
  }
  const bool inside = ButtonAt(state.entries, point) == state.pressed;
  // The button is repainted only when the pointer crosses its edge, not on every move.
  if (inside == state.pressedInside) return;
  state.pressedInside = inside;
  RedrawEntry(toolbar, state, state.pressed);
}

// The command goes out last: the parent may do anything with it, even destroy us.
void ButtonUp(HWND toolbar, ToolbarState& state) {
  const int index = state.pressed;
  if (index < 0) return;
  // A click needs the release over the same button, and that button still enabled.
  const bool click = state.pressedInside && state.entries[static_cast<std::size_t>(index)].enabled;
  const int command = state.entries[static_cast<std::size_t>(index)].command;
  const HWND notify = state.notify;
  // The command, the target and the click are copied first, because after SendMessageA the state
  // may no longer exist.
  EndPress(toolbar, state);
  if (click) SendMessageA(notify, WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(toolbar));
}

LRESULT EnableButton(HWND toolbar, ToolbarState& state, WPARAM command, bool enable) {
  const int index = EntryOfCommand(state.entries, static_cast<int>(command));
  // FALSE only when no button has this command; a request that changes nothing still returns TRUE.
  if (index < 0) return FALSE;
  ToolbarEntry& entry = state.entries[static_cast<std::size_t>(index)];
  if (entry.enabled == enable) return TRUE;
  entry.enabled = enable;
  // Disabling the held button ends its press, so releasing the mouse sends no command.
  if (!enable && state.pressed == index) EndPress(toolbar, state);
  RedrawEntry(toolbar, state, index);
  return TRUE;
}

LRESULT ItemRect(const ToolbarState& state, WPARAM index, LPARAM out) {
  // WPARAM is unsigned, so a negative index arrives as a huge value and fails this check.
  if (index >= state.entries.size() || !out) return FALSE;
  *reinterpret_cast<RECT*>(out) = state.entries[index].rect;
  return TRUE;
}

void Create(HWND toolbar, const CREATESTRUCTA& creation) {
  user::Window* record = user::FindWindowRecord(toolbar);
  if (!record) return;
  auto state = std::make_unique<ToolbarState>();
  // lpCreateParams is null when the class is created directly rather than through CreateToolbarEx;
  // the toolbar then has no entries and the default metrics.
  if (const auto* made = static_cast<const ToolbarCreation*>(creation.lpCreateParams)) {
    state->entries = made->entries;
    state->metrics = made->metrics;
    // The pictures are copied into strips the state owns, so the strip only has to live through
    // this call.
    if (made->strip) state->images.Load(made->strip, made->metrics.image, made->pictureCount);
  }
  state->notify = creation.hwndParent;
  // The reference is taken before ownership moves into the window record, so the tooltip can still
  // be set up afterwards.
  ToolbarState& kept = *state;
  record->extraState = std::move(state);
  if (static_cast<DWORD>(creation.style) & TBSTYLE_TOOLTIPS) CreateTooltipFor(toolbar, kept);
}

LRESULT CALLBACK ToolbarProc(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    Create(toolbar, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    return 0;
  }
  ToolbarState* state = ToolbarOf(toolbar);
  // Messages before WM_CREATE, or for a window whose state could not be made, get default
  // handling.
  if (!state) return DefWindowProcA(toolbar, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      Paint(toolbar, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      // The divider spans the full client width, so a size change repaints everything.
      InvalidateRect(toolbar, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      PointerMoved(toolbar, *state, PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN:
    // A double click counts as a second press, so a quick second click still works as a click.
    case WM_LBUTTONDBLCLK:
      ButtonDown(toolbar, *state, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(toolbar, *state);
      return 0;
    case WM_RBUTTONDOWN:
      TooltipCancel(toolbar, *state);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture: the press is dropped without a command. A capture that is
      // merely released, such as the one EndPress releases, finds pressed already at -1.
      if (state->pressed >= 0 && reinterpret_cast<HWND>(lParam) != toolbar) {
        const int index = state->pressed;
        state->pressed = -1;
        state->pressedInside = false;
        RedrawEntry(toolbar, *state, index);
      }
      return 0;
    case WM_TIMER:
      TooltipTimer(toolbar, *state, wParam);
      return 0;
    case WM_DESTROY:
      if (GetCapture() == toolbar) ReleaseCapture();
      DestroyTooltipOf(toolbar, *state);
      return 0;
    case TB_ENABLEBUTTON:
      return EnableButton(toolbar, *state, wParam, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED: {
      const int index = EntryOfCommand(state->entries, static_cast<int>(wParam));
      return index >= 0 && state->entries[static_cast<std::size_t>(index)].enabled ? TRUE : FALSE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(state->entries.size());
    case TB_GETITEMRECT:
      return ItemRect(*state, wParam, lParam);
    default:
      return DefWindowProcA(toolbar, message, wParam, lParam);
  }
}

}  // namespace

ToolbarState* ToolbarOf(HWND toolbar) {
  user::Window* record = user::FindWindowRecord(toolbar);
  // dynamic_cast yields null when the record holds some other control's state.
  return record ? dynamic_cast<ToolbarState*>(record->extraState.get()) : nullptr;
}

void RedrawEntry(HWND toolbar, const ToolbarState& state, int index) {
  // Out-of-range indices, -1 among them, are ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= state.entries.size()) return;
  InvalidateRect(toolbar, &state.entries[static_cast<std::size_t>(index)].rect, FALSE);
}

void RegisterToolbarClass() {
  user::RegisterBuiltInClass(kToolbarClass, ToolbarProc, 0, LoadCursorA(nullptr, IDC_ARROW));
}

HWND ToolbarTooltipWindow(HWND toolbar) {
  const ToolbarState* state = ToolbarOf(toolbar);
  return state ? state->tips.window : nullptr;
}

}  // namespace brisvo::comctl

using namespace brisvo::comctl;

HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmapCount, HINSTANCE bitmapInstance,
                     UINT_PTR bitmapId, const TBBUTTON* buttons, int buttonCount, int buttonWidth,
                     int buttonHeight, int bitmapWidth, int bitmapHeight, UINT recordSize) {
  if (!IsWindow(parent) || buttonCount < 0 || (buttonCount > 0 && !buttons)) return nullptr;
  // Each TBBUTTON record must at least reach bReserved, so that iBitmap, idCommand, fsState and
  // fsStyle lie inside it.
  if (buttonCount > 0 && recordSize < offsetof(TBBUTTON, bReserved)) return nullptr;
  RegisterToolbarClass();

  ToolbarCreation creation;
  creation.metrics = MetricsFor(buttonWidth, buttonHeight, bitmapWidth, bitmapHeight);
  creation.entries = EntriesFrom(buttons, buttonCount);
  LayOutEntries(creation.entries, creation.metrics);
  creation.pictureCount = bitmapCount;
  // A null instance means the caller hands over a bitmap of its own.
  OwnedBitmap loaded;
  if (bitmapInstance) {
    loaded.reset(LoadBitmapA(bitmapInstance, MAKEINTRESOURCEA(bitmapId)));
    creation.strip = loaded.get();
  } else {
    // The caller's own bitmap is only read here and is never deleted.
    creation.strip = reinterpret_cast<HBITMAP>(bitmapId);
  }

  RECT room{0, 0, 0, 0};
  GetClientRect(parent, &room);
  const auto instance = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(GetWindowLongA(parent, GWL_HINSTANCE)));
  // The toolbar spans the parent's client width at the height the metrics give; creation is passed
  // by address and is read only during this call.
  return CreateWindowExA(0, kToolbarClass, "", style | WS_CHILD, 0, 0, room.right - room.left,
                         creation.metrics.height, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                         instance, &creation);
}
