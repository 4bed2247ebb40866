// "COMBOBOX" (CBS_DROPDOWNLIST): a field showing the chosen item and a button that
// opens the list below it. A click, F4 or Alt+Up/Down opens and closes the list; arrows
// change the choice, open or closed; Enter keeps and Esc undoes what the open list
// chose. Each change of the choice by the user sends CBN_SELCHANGE.
//
// The template's height is the height with the list open; the closed field is one row
// of text tall. The open list is a popup of its own, so it can reach past the dialog:
// below the field when the work area has room, above it otherwise. It takes neither the
// activation nor the keyboard: keys still come to the combo box, and the pointer's
// events on the list are turned into the combo box's own list messages here before the
// window manager routes them. A press anywhere else closes the list without a choice;
// losing the focus closes it too.
#include <algorithm>
#include <memory>
#include <string>

#include "gdi/objects.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/controls/list_model.h"
#include "user/popup_surface.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

constexpr int kButtonWidth = kScrollBarSize;

// What the pointer did on the open list, posted to the combo box so that the choice
// and its notification run in the combo box's own procedure, in queue order.
constexpr UINT kListPoint = WM_USER + 0x3F00;   // wParam: the row under the pointer
constexpr UINT kListChoose = WM_USER + 0x3F01;  // wParam: the row released on
constexpr UINT kListCancel = WM_USER + 0x3F02;  // a press elsewhere
constexpr UINT kListWheel = WM_USER + 0x3F03;   // wParam: notches, positive away from the user

struct ComboState : ExtraState {
  ListModel model;
  int droppedHeight = 0;               // the template's height: field and open list together
  std::unique_ptr<PopupSurface> list;  // the open list, while it is open
  int selectedBeforeDrop = -1;
  int hot = -1;  // the open list's row under the pointer
};

// Opening a list takes the focus, and losing it closes the list: one is open at most.
struct OpenListRecord {
  HWND combo = nullptr;
  int swallowButton = 0;  // the release of a press that closed the list
};

OpenListRecord& OpenListNow() { return ModuleState<OpenListRecord>(); }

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

int ListRows(const ComboState& state) {
  const int room = std::max(ListRowHeight(), state.droppedHeight - FieldHeight());
  return std::clamp(state.model.Count(), 1, ListRowsIn(room));
}

// ---- The open list ----

// The rows inside the list's one-pixel frame, in the list's surface coordinates.
RECT ListRowsArea(const PopupSurface& list) {
  return RECT{1, 1, list.surface().width - 1, list.surface().height - 1};
}

void PaintList(const ComboState& state) {
  const gdi::Surface& surface = state.list->surface();
  const RECT whole{0, 0, surface.width, surface.height};
  if (const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, whole)) {
    look::Bevel(dc, whole, look::kDarkShadow, look::kDarkShadow);
    PaintListRows(dc, ListRowsArea(*state.list), state.model,
                  ListPaint{.highlight = state.hot >= 0 ? state.hot : state.model.selected});
    DeleteDC(dc);
  }
  state.list->Present();
}

// The window text follows the choice, so GetWindowTextA reads the chosen item.
void ShowChoice(HWND combo, ComboState& state) {
  if (Window* record = FindWindowRecord(combo)) {
    record->text = state.model.selected >= 0 ? state.model.items[static_cast<std::size_t>(state.model.selected)] : "";
  }
  InvalidateRect(combo, nullptr, FALSE);
  if (state.list) PaintList(state);
}

void Choose(HWND combo, ComboState& state, int index, bool notify) {
  if (index < 0 || index >= state.model.Count() || index == state.model.selected) return;
  state.model.selected = index;
  state.hot = -1;
  state.model.EnsureVisible(index, ListRows(state));
  ShowChoice(combo, state);
  if (notify) NotifyParent(combo, CBN_SELCHANGE);
}

void CloseList(HWND combo, ComboState& state, bool keepChoice) {
  if (!state.list) return;
  state.list.reset();
  if (OpenListNow().combo == combo) OpenListNow().combo = nullptr;
  InvalidateRect(combo, nullptr, FALSE);
  if (!keepChoice && state.selectedBeforeDrop != state.model.selected) {
    state.model.selected = state.selectedBeforeDrop;
    ShowChoice(combo, state);
    NotifyParent(combo, CBN_SELCHANGE);
  }
}

void OpenList(HWND combo, ComboState& state) {
  if (state.list) return;
  if (GetFocus() != combo) SetFocus(combo);
  const Window* topLevel = FindWindowRecord(TopLevelOf(combo));
  if (!IsWindow(combo) || GetFocus() != combo || !topLevel || !topLevel->top) return;
  const int rows = ListRows(state);
  RECT field;
  GetWindowRect(combo, &field);
  const SIZE size{field.right - field.left, rows * ListRowHeight() + 2};  // rows and a one-pixel frame
  const RECT screen = PlaceBelow(size, field, display::CurrentDisplay().WorkArea());
  state.selectedBeforeDrop = state.model.selected;
  state.hot = -1;
  state.model.EnsureVisible(state.model.selected, rows);
  state.list = PopupSurface::Create(screen, topLevel->top->displayId);
  if (!state.list) return;
  OpenListNow() = OpenListRecord{combo, 0};
  PaintList(state);
  InvalidateRect(combo, nullptr, FALSE);
}

// The screen point of a pointer event: on the list's surface or a window's. The desktop
// may report a release on the window under the press's grab rather than on the list,
// so the list goes by where the pointer is, not by which surface reported it.
bool ScreenPointOf(const PopupSurface& list, const display::Event& event, POINT* point) {
  if (event.window == list.displayId()) {
    *point = list.ToScreen(event.x, event.y);
    return true;
  }
  const Window* topLevel = FindWindowRecord(TopLevelForDisplay(event.window));
  if (!topLevel) return false;
  *point = POINT{topLevel->rect.left + event.x, topLevel->rect.top + event.y};
  return true;
}

// The open list's row at a screen point; -1 on the frame or outside.
int ListRowAtPoint(const ComboState& state, POINT point) {
  if (!state.list->Contains(point)) return -1;
  return ListRowAt(state.model, ListRowsArea(*state.list), point.y - state.list->screenRect().top);
}

bool OnCombo(HWND combo, POINT point) {
  RECT field;
  GetWindowRect(combo, &field);
  return point.x >= field.left && point.x < field.right && point.y >= field.top && point.y < field.bottom;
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
      if (state->list) PaintList(*state);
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
    case kListPoint: {
      const int row = static_cast<int>(wParam);
      if (state->list && row != state->hot && row < model.Count()) {
        state->hot = row;
        PaintList(*state);
      }
      return 0;
    }
    case kListChoose:
      if (!state->list) return 0;
      Choose(combo, *state, static_cast<int>(wParam), true);
      if ((state = StateOf(combo))) CloseList(combo, *state, true);
      return 0;
    case kListCancel:
      CloseList(combo, *state, false);
      return 0;
    case kListWheel:
      if (!state->list) return 0;
      model.top -= static_cast<int>(static_cast<INT_PTR>(wParam)) * 3;
      model.ClampTop(ListRows(*state));
      PaintList(*state);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(combo, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass() { RegisterBuiltInClass("COMBOBOX", ComboProc, CS_DBLCLKS, nullptr); }

// The lists went with their combo boxes; what is left is which one was open.
void ResetOpenComboList() { OpenListNow() = OpenListRecord{}; }

bool ComboBoxIsDropped(HWND combo) { return ComboBoxListDisplayId(combo) != 0; }

display::TopLevelId ComboBoxListDisplayId(HWND combo) {
  if (KindOfControl(combo) != ControlKind::ComboBox) return 0;
  const ComboState* state = StateOf(combo);
  return state && state->list ? state->list->displayId() : 0;
}

bool ComboListHandleEvent(const display::Event& event) {
  using Type = display::Event::Type;
  OpenListRecord& open = OpenListNow();
  if (open.swallowButton && event.type == Type::MouseUp && event.button == open.swallowButton) {
    open.swallowButton = 0;
    return true;
  }
  const HWND combo = open.combo;
  const ComboState* state = FindWindowRecord(combo) ? StateOf(combo) : nullptr;
  if (!state || !state->list) return false;
  if (event.type == Type::Exposed && event.window == state->list->displayId()) {
    state->list->Present();  // the desktop lost what the list showed
    return true;
  }
  POINT point{};
  const bool pointer = ScreenPointOf(*state->list, event, &point);
  const bool onList = pointer && state->list->Contains(point);
  switch (event.type) {
    case Type::MouseMove:
      if (!onList) return false;
      if (const int row = ListRowAtPoint(*state, point); row >= 0)
        PostMessageA(combo, kListPoint, static_cast<WPARAM>(row), 0);
      return true;
    case Type::MouseDown:
      if (onList) return true;  // the release chooses
      if (pointer && OnCombo(combo, point)) return false;  // the field's own press closes the list
      PostMessageA(combo, kListCancel, 0, 0);
      open.swallowButton = event.button;
      return true;
    case Type::MouseUp:
      if (!onList) return false;
      if (const int row = ListRowAtPoint(*state, point); row >= 0 && event.button == 1)
        PostMessageA(combo, kListChoose, static_cast<WPARAM>(row), 0);
      return true;
    case Type::MouseWheel:
      PostMessageA(combo, kListWheel, static_cast<WPARAM>(static_cast<INT_PTR>(event.wheel)), 0);
      return true;
    default:
      return false;
  }
}

}  // namespace brisvo::user
