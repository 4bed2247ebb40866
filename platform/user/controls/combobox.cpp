// "COMBOBOX" (CBS_DROPDOWNLIST): a field showing the chosen item and a button that
// opens the list below it. A click, F4 or Alt+Up/Down opens and closes the list; arrows
// change the choice, open or closed; Enter keeps and Esc undoes what the open list
// chose. Each change of the choice by the user sends CBN_SELCHANGE.
//
// The template's height is the height with the list open; the closed field is one row
// of text tall. The open list is a child of the combo box's parent, above its siblings,
// so it can reach past the field; it closes when the combo box loses the focus.
#include <algorithm>
#include <memory>
#include <string>

#include "gdi/objects.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/controls/list_model.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

constexpr const char* kDropListClass = "#ComboList";
constexpr int kButtonWidth = kScrollBarSize;

struct ComboState : ExtraState {
  ListModel model;
  int droppedHeight = 0;  // the template's height: field and open list together
  HWND list = nullptr;    // the open list, while it is open
  int selectedBeforeDrop = -1;
  int hot = -1;  // the open list's row under the pointer
};

struct DropListState : ExtraState {
  HWND combo = nullptr;
};

ComboState* StateOf(HWND combo) {
  Window* record = FindWindowRecord(combo);
  if (!record) return nullptr;
  if (!record->extraState) record->extraState = std::make_unique<ComboState>();
  return dynamic_cast<ComboState*>(record->extraState.get());
}

int FieldHeight() { return ListRowHeight() + 8; }

RECT ClientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

// The window text follows the choice, so GetWindowTextA reads the chosen item.
void ShowChoice(HWND combo, ComboState& state) {
  if (Window* record = FindWindowRecord(combo)) {
    record->text = state.model.selected >= 0 ? state.model.items[static_cast<std::size_t>(state.model.selected)] : "";
  }
  InvalidateRect(combo, nullptr, FALSE);
  if (state.list) InvalidateRect(state.list, nullptr, FALSE);
}

int ListRows(const ComboState& state) {
  const int room = std::max(ListRowHeight(), state.droppedHeight - FieldHeight());
  return std::clamp(state.model.Count(), 1, ListRowsIn(room));
}

void Choose(HWND combo, ComboState& state, int index, bool notify) {
  if (index < 0 || index >= state.model.Count() || index == state.model.selected) return;
  state.model.selected = index;
  state.hot = -1;
  state.model.EnsureVisible(index, ListRows(state));
  ShowChoice(combo, state);
  if (notify) NotifyParent(combo, CBN_SELCHANGE);
}

// ---- The open list ----

void CloseList(HWND combo, ComboState& state, bool keepChoice) {
  const HWND list = state.list;
  if (!list) return;
  state.list = nullptr;
  DestroyWindow(list);
  InvalidateRect(combo, nullptr, FALSE);
  if (!keepChoice && state.selectedBeforeDrop != state.model.selected) {
    state.model.selected = state.selectedBeforeDrop;
    ShowChoice(combo, state);
    NotifyParent(combo, CBN_SELCHANGE);
  }
}

void OpenList(HWND combo, ComboState& state) {
  const HWND parent = GetParent(combo);
  if (state.list || !parent) return;
  if (GetFocus() != combo) SetFocus(combo);
  const int rows = ListRows(state);
  const int height = rows * ListRowHeight() + 2;  // rows and a one-pixel border
  POINT topLeft{0, 0};
  ClientToScreen(combo, &topLeft);
  ScreenToClient(parent, &topLeft);
  const RECT field = ClientOf(combo);
  const RECT room = ClientOf(parent);
  int y = topLeft.y + field.bottom;
  if (y + height > room.bottom && topLeft.y - height >= room.top) y = topLeft.y - height;  // no room below: above
  state.selectedBeforeDrop = state.model.selected;
  state.hot = -1;
  state.model.EnsureVisible(state.model.selected, rows);
  const HWND list = CreateWindowExA(0, kDropListClass, "", WS_CHILD | WS_BORDER, topLeft.x, y, field.right, height,
                                    parent, nullptr, nullptr, nullptr);
  if (!list) return;
  if (Window* record = FindWindowRecord(list)) {
    auto owned = std::make_unique<DropListState>();
    owned->combo = combo;
    record->extraState = std::move(owned);
  }
  state.list = list;
  ShowWindow(list, SW_SHOW);
  InvalidateRect(combo, nullptr, FALSE);
}

HWND ComboOfList(HWND list) {
  Window* record = FindWindowRecord(list);
  auto* state = record ? dynamic_cast<DropListState*>(record->extraState.get()) : nullptr;
  return state ? state->combo : nullptr;
}

LRESULT CALLBACK DropListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND combo = ComboOfList(list);
  ComboState* state = combo ? StateOf(combo) : nullptr;
  if (!state || state->list != list) return DefWindowProcA(list, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (const HDC dc = BeginPaint(list, &paint)) {
        PaintListRows(dc, ClientOf(list), state->model,
                      ListPaint{.highlight = state->hot >= 0 ? state->hot : state->model.selected});
        EndPaint(list, &paint);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE: {
      // The row under the pointer is the one a click takes.
      const int row = ListRowAt(state->model, ClientOf(list), static_cast<short>(HIWORD(lParam)));
      if (row >= 0 && row != state->hot) {
        state->hot = row;
        InvalidateRect(list, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      if (message == WM_LBUTTONDOWN) return 0;
      const int row = ListRowAt(state->model, ClientOf(list), static_cast<short>(HIWORD(lParam)));
      if (row < 0) return 0;
      Choose(combo, *state, row, true);
      if (StateOf(combo)) CloseList(combo, *StateOf(combo), true);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      const int notches = static_cast<short>(HIWORD(wParam)) / 120;
      state->model.top -= notches * 3;
      state->model.ClampTop(ListRows(*state));
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    }
    default:
      return DefWindowProcA(list, message, wParam, lParam);
  }
}

// ---- The field ----

void PaintArrow(HDC dc, const RECT& box, bool enabled) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2 - 1;
  const COLORREF colour = enabled ? look::kText : look::kShadow;
  for (int i = 0; i < 4; ++i) look::HorizontalLine(dc, cx - 3 + i, cx + 4 - i, cy + i, colour);
}

void Paint(HWND combo, const ComboState& state) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(combo, &paint);
  if (!dc) return;
  const RECT client = ClientOf(combo);
  const bool enabled = IsWindowEnabled(combo) != FALSE;
  const RECT inside = look::SunkenEdge(dc, client);
  const RECT button{std::max(inside.left, inside.right - kButtonWidth), inside.top, inside.right, inside.bottom};
  const RECT field{inside.left, inside.top, button.left, inside.bottom};
  look::Fill(dc, field, enabled ? look::kWindow : look::kFace);
  look::Fill(dc, button, look::kFace);
  if (state.list)
    look::Bevel(dc, button, look::kShadow, look::kShadow);
  else
    look::RaisedEdge(dc, button);
  PaintArrow(dc, button, enabled);

  const std::string text =
      state.model.selected >= 0 ? state.model.items[static_cast<std::size_t>(state.model.selected)] : "";
  const bool focused = GetFocus() == combo && enabled;
  const RECT mark{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
  if (focused && !state.list) look::Fill(dc, mark, look::kSelection);
  SetTextColor(dc, focused && !state.list ? look::kSelectionText : look::kText);
  RECT textArea{mark.left + 2, mark.top, mark.right, mark.bottom};
  look::Text(dc, text, textArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, enabled);
  if (focused) look::FocusFrame(dc, mark);
  EndPaint(combo, &paint);
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* state = StateOf(combo);
  if (!state) return DefWindowProcA(combo, message, wParam, lParam);
  ListModel& model = state->model;
  switch (message) {
    case WM_CREATE: {
      const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      state->droppedHeight = creation ? creation->cy : 0;
      RECT window;
      GetWindowRect(combo, &window);
      POINT topLeft{window.left, window.top};
      if (const HWND parent = GetParent(combo)) ScreenToClient(parent, &topLeft);
      MoveWindow(combo, topLeft.x, topLeft.y, window.right - window.left, FieldHeight(), FALSE);
      return 0;
    }
    case WM_PAINT:
      Paint(combo, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case CB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lParam);
      const int index = model.Add(text ? text : "", false);
      if (state->list) InvalidateRect(state->list, nullptr, FALSE);
      return index;
    }
    case CB_RESETCONTENT:
      CloseList(combo, *state, true);
      model.Reset();
      ShowChoice(combo, *state);
      return 0;
    case CB_SETCURSEL: {
      const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (index < 0 || index >= model.Count()) {
        model.selected = -1;
        ShowChoice(combo, *state);
        return CB_ERR;
      }
      model.selected = index;
      model.EnsureVisible(index, ListRows(*state));
      ShowChoice(combo, *state);
      return index;
    }
    case CB_GETCURSEL:
      return model.selected >= 0 ? model.selected : CB_ERR;
    case CB_GETCOUNT:
      return model.Count();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != combo) SetFocus(combo);
      if (!IsWindow(combo)) return 0;
      if (state->list)
        CloseList(combo, *state, true);
      else
        OpenList(combo, *state);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        if (state->list)
          CloseList(combo, *state, true);
        else
          OpenList(combo, *state);
        return 0;
      }
      break;
    case WM_KEYDOWN: {
      if (wParam == VK_F4) {
        if (state->list)
          CloseList(combo, *state, true);
        else
          OpenList(combo, *state);
        return 0;
      }
      if (state->list && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        CloseList(combo, *state, wParam == VK_RETURN);
        return 0;
      }
      if (Held(VK_MENU)) break;
      const int target = ListKeyTarget(model, wParam, ListRows(*state));
      if (target >= 0) Choose(combo, *state, target, true);
      return 0;
    }
    case WM_CHAR: {
      const int found = ListFindByLetter(model, static_cast<char>(wParam));
      if (found >= 0) Choose(combo, *state, found, true);
      return 0;
    }
    case WM_SETFOCUS:
      NoteDialogFocus(combo);
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      CloseList(combo, *state, true);
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_ENABLE:
      if (!wParam) CloseList(combo, *state, true);
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_DESTROY:
      CloseList(combo, *state, true);
      break;
    default:
      break;
  }
  return DefWindowProcA(combo, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass() {
  RegisterBuiltInClass("COMBOBOX", ComboProc, CS_DBLCLKS, nullptr);
  RegisterBuiltInClass(kDropListClass, DropListProc, 0, nullptr);
}

bool ComboBoxIsDropped(HWND combo) {
  if (KindOfControl(combo) != ControlKind::ComboBox) return false;
  const ComboState* state = StateOf(combo);
  return state && state->list;
}

}  // namespace brisvo::user
