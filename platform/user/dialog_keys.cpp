// The dialog keyboard: Tab among tab stops, Enter and Esc as the default and cancel
// commands, arrows among the buttons of a group, mnemonics, Alt+F4 as WM_CLOSE.
// Keys a focused control uses itself (scroll bars, fields, lists) go on to it.
#include <algorithm>
#include <cctype>
#include <vector>

#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// The dialog's own control that holds `window` (a control's inner window counts as it).
HWND ControlOf(HWND dialog, HWND window) {
  for (const Window* w = FindWindowRecord(window); w; w = FindWindowRecord(w->parent))
    if (w->parent == dialog) return w->handle;
  return nullptr;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

bool AcceptsFocus(HWND control) {
  const DWORD style = StyleOf(control);
  if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return false;
  const ControlKind kind = KindOfControl(control);
  return kind != ControlKind::Static && kind != ControlKind::GroupBox;
}

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

void FocusControl(HWND control, bool selectText) {
  SetFocus(control);
  NoteDialogFocus(control);
  if (selectText && KindOfControl(control) == ControlKind::Edit) SendMessageA(control, EM_SETSEL, 0, -1);
}

// Tab and Shift+Tab: the next or previous tab stop, round the end.
void MoveAmongTabStops(HWND dialog, HWND focus, int step) {
  std::vector<HWND> stops;
  for (HWND control : DialogControls(dialog))
    if ((StyleOf(control) & WS_TABSTOP) && AcceptsFocus(control)) stops.push_back(control);
  if (stops.empty()) return;
  const HWND current = ControlOf(dialog, focus);
  const auto found = std::find(stops.begin(), stops.end(), current);
  const int count = static_cast<int>(stops.size());
  int next;
  if (found == stops.end())
    next = step > 0 ? 0 : count - 1;
  else
    next = ((static_cast<int>(found - stops.begin()) + step) % count + count) % count;
  FocusControl(stops[static_cast<std::size_t>(next)], true);
}

// Arrows on a button: the next or previous control of its group (WS_GROUP starts one).
void MoveWithinGroup(HWND dialog, HWND focus, int step) {
  const std::vector<HWND> controls = DialogControls(dialog);
  const auto at = std::find(controls.begin(), controls.end(), ControlOf(dialog, focus));
  if (at == controls.end()) return;
  auto first = at;
  while (first != controls.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != controls.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  const int count = static_cast<int>(last - first);
  const int start = static_cast<int>(at - first);
  for (int i = 1; i < count; ++i) {
    const HWND candidate = *(first + ((start + step * i) % count + count) % count);
    if (AcceptsFocus(candidate)) {
      FocusControl(candidate, false);
      return;
    }
  }
}

// The command a button id stands for, unless that button is there and disabled.
void SendCommand(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Enter: the focused push button, else the default button, else IDOK.
void PressDefault(HWND dialog, HWND focus) {
  const HWND control = ControlOf(dialog, focus);
  if (control && KindOfControl(control) == ControlKind::PushButton) {
    SendCommand(dialog, GetDlgCtrlID(control));
    return;
  }
  const int id = DialogDefaultId(dialog);
  SendCommand(dialog, id ? id : IDOK);
}

// The control a mnemonic letter chooses: a button with that letter is pressed; a label
// or group box with it hands the focus to the next control that takes it.
bool HandleMnemonic(HWND dialog, char typed) {
  if (typed == ' ' || !std::isgraph(static_cast<unsigned char>(typed))) return false;
  const int wanted = std::tolower(static_cast<unsigned char>(typed));
  const std::vector<HWND> controls = DialogControls(dialog);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const HWND control = controls[i];
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
    char text[256];
    const int length = GetWindowTextA(control, text, sizeof text);
    bool matches = false;
    for (int c = 0; c + 1 < length; ++c) {
      if (text[c] != '&') continue;
      if (text[c + 1] == '&') {
        ++c;
        continue;
      }
      matches = std::tolower(static_cast<unsigned char>(text[c + 1])) == wanted;
      break;
    }
    if (!matches) continue;
    const ControlKind kind = KindOfControl(control);
    if (kind == ControlKind::PushButton) {
      FocusControl(control, false);
      SendMessageA(control, BM_CLICK, 0, 0);
      return true;
    }
    if (kind == ControlKind::Static || kind == ControlKind::GroupBox) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        if (AcceptsFocus(controls[j])) {
          FocusControl(controls[j], true);
          return true;
        }
      }
      return true;
    }
    if (AcceptsFocus(control)) {
      FocusControl(control, true);
      return true;
    }
  }
  return false;
}

bool TakesTyping(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

bool HandleKeyDown(HWND dialog, const MSG& msg) {
  const HWND control = ControlOf(dialog, msg.hwnd);
  const ControlKind kind = control ? KindOfControl(control) : ControlKind::Other;
  if (kind == ControlKind::ComboBox && ComboBoxIsDropped(control)) return false;  // the open list has the keys
  switch (msg.wParam) {
    case VK_TAB:
      if (Held(VK_CONTROL) || Held(VK_MENU)) return false;
      MoveAmongTabStops(dialog, msg.hwnd, Held(VK_SHIFT) ? -1 : 1);
      return true;
    case VK_RETURN:
      PressDefault(dialog, msg.hwnd);
      return true;
    case VK_ESCAPE:
      SendCommand(dialog, IDCANCEL);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (kind != ControlKind::PushButton) return false;
      MoveWithinGroup(dialog, msg.hwnd, (msg.wParam == VK_LEFT || msg.wParam == VK_UP) ? -1 : 1);
      return true;
    default:
      return false;
  }
}

bool HandleChar(HWND dialog, const MSG& msg) {
  const char typed = static_cast<char>(msg.wParam);
  // The key-down already did the work of these.
  if (typed == '\t' || typed == '\r' || typed == '\n' || typed == 0x1b) return true;
  const HWND control = ControlOf(dialog, msg.hwnd);
  if (control && TakesTyping(KindOfControl(control))) return false;
  return HandleMnemonic(dialog, typed);
}

}  // namespace

bool DialogHandleKey(HWND dialog, const MSG& msg) {
  if (!IsWindow(dialog) || !msg.hwnd || !IsSelfOrDescendant(msg.hwnd, dialog)) return false;
  if (IsRepeatOfKeyHeldAtOpen(dialog, msg)) return true;  // swallowed with the character it would type
  switch (msg.message) {
    case WM_KEYDOWN:
      return HandleKeyDown(dialog, msg);
    case WM_CHAR:
      return HandleChar(dialog, msg);
    case WM_SYSKEYDOWN:
      if (msg.wParam == VK_F4) {
        SendMessageA(dialog, WM_CLOSE, 0, 0);  // the dialog procedure decides; unhandled, nothing happens
        return true;
      }
      return false;
    case WM_SYSCHAR:
      return HandleMnemonic(dialog, static_cast<char>(msg.wParam));
    default:
      return false;
  }
}

}  // namespace brisvo::user

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (!brisvo::user::IsSelfOrDescendant(msg->hwnd, dialog)) return FALSE;
  if (brisvo::user::DialogHandleKey(dialog, *msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
