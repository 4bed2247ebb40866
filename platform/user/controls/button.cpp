// "BUTTON": push buttons (the default one with a thicker black frame, a pressed look
// while the mouse or Space holds it, BN_CLICKED on release) and group boxes.
#include <memory>
#include <string>

#include "gdi/text_layout.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

constexpr UINT kTypeMask = 0xFu;

// Lives in the window's extraState and is created on first use by StateOf. pressedLook can be
// false while mouseDown is true, when the pointer has been dragged outside the button.
struct ButtonState : ExtraState {
  bool mouseDown = false;  // captured, waiting for the release
  bool spaceDown = false;
  bool pressedLook = false;
};

ButtonState* StateOf(HWND button) {
  Window* record = FindWindowRecord(button);
  if (!record) return nullptr;
  if (!record->extraState) record->extraState = std::make_unique<ButtonState>();
  // If extraState already holds a different type, dynamic_cast yields null, and callers then fall
  // back to DefWindowProcA.
  return dynamic_cast<ButtonState*>(record->extraState.get());
}

UINT TypeOf(HWND button) { return static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) & kTypeMask; }
bool IsGroupBox(HWND button) { return TypeOf(button) == BS_GROUPBOX; }

bool Inside(HWND button, LPARAM point) {
  RECT client;
  GetClientRect(button, &client);
  // The coordinates are signed shorts, so a point left of or above the button (low word 0xFFFF
  // becomes -1) counts as outside.
  const int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void Redraw(HWND button) { InvalidateRect(button, nullptr, FALSE); }

void SetPressedLook(HWND button, ButtonState& state, bool pressed) {
  // The button is redrawn only when the look actually changes, so mouse moves do not invalidate it
  // repeatedly.
  if (state.pressedLook == pressed) return;
  state.pressedLook = pressed;
  Redraw(button);
}

void PaintPushButton(HWND button, HDC dc, const ButtonState& state) {
  RECT r;
  GetClientRect(button, &r);
  look::Fill(dc, r, look::kFace);
  const bool enabled = IsWindowEnabled(button) != FALSE;
  // Each layer shrinks the rectangle. For a client area 0,0,75,23 that is pressed and default: the
  // black frame leaves 1,1,74,22, the flat bevel leaves inside = 3,3,72,20, and the text area
  // shifts to 4,4,73,21.
  if (ShowsAsDefault(button) || state.pressedLook) {
    look::Bevel(dc, r, look::kDarkShadow, look::kDarkShadow);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  RECT inside;
  if (state.pressedLook) {
    look::Bevel(dc, r, look::kShadow, look::kShadow);
    inside = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  } else {
    inside = look::RaisedEdge(dc, r);
  }
  RECT textArea = inside;
  if (state.pressedLook) {
    ++textArea.left;
    ++textArea.top;
    ++textArea.right;
    ++textArea.bottom;
  }
  look::Text(dc, look::WindowText(button), textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
  if (GetFocus() == button)
    look::FocusFrame(dc, RECT{inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1});
}

// The caption sits on the top line, which runs at half the text height.
void PaintGroupBox(HWND button, HDC dc) {
  RECT client;
  GetClientRect(button, &client);
  const HBRUSH background = look::StaticBackground(button, dc);
  const std::string text = look::WindowText(button);
  const int lineHeight = gdi::LineHeightOf(static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)));
  // The frame's top line runs through the middle of the caption: with lineHeight 13 it starts at
  // top + 6.
  const RECT frame{client.left, client.top + lineHeight / 2, client.right, client.bottom};
  look::EtchedFrame(dc, frame);
  if (text.empty()) return;
  const SIZE size = gdi::MeasureLine(dc, text, gdi::Prefix::Mnemonic);
  const int textLeft = client.left + 8;
  // The strip adds 2 pixels on either side of the caption and is painted with the background to
  // blank the frame line under the text. It is clipped 2 pixels inside the right edge.
  RECT strip{textLeft - 2, client.top, textLeft + size.cx + 2, client.top + lineHeight};
  if (strip.right > client.right - 2) strip.right = client.right - 2;
  FillRect(dc, &strip, background);
  RECT textRect{textLeft, client.top, strip.right, client.top + lineHeight};
  look::Text(dc, text, textRect, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(button) != FALSE);
}

void Paint(HWND button) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(button, &paint);
  if (!dc) return;
  // Group boxes never get a ButtonState.
  if (IsGroupBox(button)) {
    PaintGroupBox(button, dc);
  } else if (const ButtonState* state = StateOf(button)) {
    PaintPushButton(button, dc, *state);
  }
  EndPaint(button, &paint);
}

// Releases a held button; a click reaches the parent last, since it may destroy the button.
void Release(HWND button, ButtonState& state, bool click) {
  state.mouseDown = false;
  state.spaceDown = false;
  SetPressedLook(button, state, false);
  // Both holds are cleared before notifying, so a handler that reads the state sees the button as
  // released.
  if (click) NotifyParent(button, BN_CLICKED);
}

LRESULT PushButtonMessage(HWND button, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != button) SetFocus(button);
      state.mouseDown = true;
      // Capture makes the release reach the button even when the pointer is outside it; that
      // release then counts as no click.
      SetCapture(button);
      SetPressedLook(button, state, true);
      return 0;
    case WM_MOUSEMOVE:
      if (state.mouseDown) SetPressedLook(button, state, Inside(button, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!state.mouseDown) return 0;
      // Cleared before ReleaseCapture, so that if a WM_CAPTURECHANGED arrives during that call, it
      // finds nothing held and does not cancel the click.
      state.mouseDown = false;
      if (GetCapture() == button) ReleaseCapture();
      Release(button, state, Inside(button, lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away while the mouse is held cancels the press without a click.
      if (state.mouseDown) Release(button, state, false);
      return 0;
    case WM_KEYDOWN:
      // Space is ignored while the mouse holds the button, so only one hold is active at a time.
      if (wParam == VK_SPACE && !state.mouseDown) {
        state.spaceDown = true;
        SetPressedLook(button, state, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && state.spaceDown) {
        Release(button, state, true);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The default frame follows the focused push button, so every push button among the siblings
      // is repainted.
      NoteDialogFocus(button);
      if (const HWND parent = GetParent(button)) RefreshDefaultFrames(parent);
      return 0;
    case WM_KILLFOCUS:
      // Losing focus while Space is held cancels the press without a click.
      if (state.spaceDown) Release(button, state, false);
      if (const HWND parent = GetParent(button)) RefreshDefaultFrames(parent);
      return 0;
    case BM_CLICK:
      // BM_CLICK notifies the parent at once, without showing the pressed look.
      NotifyParent(button, BN_CLICKED);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(button, message, wParam, lParam);
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(button);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased; Paint fills the whole client area itself.
      return 1;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(button, message, wParam, lParam);
      Redraw(button);
      return result;
    }
    case WM_ENABLE:
      // Disabling the button drops the capture and every held state, so no click can follow.
      // Enabling it only redraws.
      if (ButtonState* state = StateOf(button); state && !wParam) {
        if (state->mouseDown && GetCapture() == button) ReleaseCapture();
        state->mouseDown = state->spaceDown = state->pressedLook = false;
      }
      Redraw(button);
      return 0;
    default:
      break;
  }
  // Group boxes skip all the input handling below and never allocate state.
  if (IsGroupBox(button)) return DefWindowProcA(button, message, wParam, lParam);  // takes no input
  ButtonState* state = StateOf(button);
  if (!state) return DefWindowProcA(button, message, wParam, lParam);
  return PushButtonMessage(button, *state, message, wParam, lParam);
}

bool IsPushButton(HWND window) { return KindOfControl(window) == ControlKind::PushButton; }

}  // namespace

void RegisterButtonClass() { RegisterBuiltInClass("BUTTON", ButtonProc, 0, nullptr); }

bool ShowsAsDefault(HWND button) {
  // The checks run in order. A focused push button is always the default. If another push-button
  // sibling has focus, this button is not. Under a dialog, the dialog's default id decides.
  // Otherwise the BS_DEFPUSHBUTTON style decides.
  if (!IsPushButton(button)) return false;
  const HWND focus = GetFocus();
  if (focus == button) return true;
  const HWND parent = GetParent(button);
  if (focus && focus != button && GetParent(focus) == parent && IsPushButton(focus)) return false;
  if (parent && IsDialogWindow(parent)) {
    const int id = DialogDefaultId(parent);
    return id != 0 && id == GetDlgCtrlID(button);
  }
  return TypeOf(button) == BS_DEFPUSHBUTTON;
}

void RefreshDefaultFrames(HWND dialog) {
  const Window* record = FindWindowRecord(dialog);
  if (!record) return;
  // The loop walks a copy of the child list.
  const std::vector<HWND> children = record->children;
  for (HWND child : children)
    if (IsPushButton(child)) Redraw(child);
}

}  // namespace brisvo::user
