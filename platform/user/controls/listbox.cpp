// "LISTBOX": a single-selection list. Click or arrows select (LBN_SELCHANGE), a
// double-click sends LBN_DBLCLK (both with LBS_NOTIFY); a list longer than the box
// scrolls, with the window's own vertical bar when the style has WS_VSCROLL.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "gdi/objects.h"
#include "user/controls/controls.h"
#include "user/controls/list_model.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// One wheel notch reports a delta of 120, and each notch scrolls three rows.
constexpr int kWheelStep = 120;
constexpr int kRowsPerNotch = 3;

// Kept in the window record's extra state and created on the first message the list receives.
struct ListBoxState : ExtraState {
  ListModel model;
  // Set by a left-button press and cleared on button-up or lost capture. While it is set, mouse
  // moves keep selecting the row under the pointer.
  bool dragging = false;
  // Guards UpdateBar against running again from inside its own SetScrollInfo call.
  bool updatingBar = false;
};

ListBoxState* StateOf(Window& record) {
  if (!record.extraState) record.extraState = std::make_unique<ListBoxState>();
  // Yields null if the record already holds another kind of extra state. The procedure then hands
  // every message to DefWindowProcA.
  return dynamic_cast<ListBoxState*>(record.extraState.get());
}

RECT ClientOf(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return client;
}

// GetClientRect's top is 0, so the bottom is the client height.
int Rows(HWND list) { return ListRowsIn(ClientOf(list).bottom); }

bool Notifies(const Window& record) { return (record.style & LBS_NOTIFY) != 0; }

// The vertical bar shows the rows: range the items, page the rows shown, position the top.
void UpdateBar(HWND list, Window& record, ListBoxState& state) {
  if (!(record.style & WS_VSCROLL) || state.updatingBar) return;
  state.updatingBar = true;  // showing the bar resizes the client (WM_SIZE comes back here)
  // Range 0..Count-1, page is the rows shown, position is top. With 20 items and 8 rows, the thumb
  // reaches the end at top 12.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, state.model.Count() - 1),
                  static_cast<UINT>(Rows(list)),
                  state.model.top,
                  0};
  SetScrollInfo(list, SB_VERT, &info, TRUE);
  state.updatingBar = false;
}

void Refresh(HWND list, Window& record, ListBoxState& state) {
  // Clamps before the bar is set, so the bar never shows a position past the last full page.
  state.model.ClampTop(Rows(list));
  UpdateBar(list, record, state);
  InvalidateRect(list, nullptr, TRUE);
}

// Selects `index` as the user did: shown, and told to the parent when it changed.
void SelectByUser(HWND list, Window& record, ListBoxState& state, int index) {
  // An out-of-range index, such as -1 from a point below the last item, leaves the selection
  // alone.
  if (index < 0 || index >= state.model.Count()) return;
  state.model.EnsureVisible(index, Rows(list));
  // Compared before the assignment, so pressing on the selected row again repaints but sends no
  // LBN_SELCHANGE.
  const bool changed = index != state.model.selected;
  state.model.selected = index;
  Refresh(list, record, state);
  if (changed && Notifies(record)) NotifyParent(list, LBN_SELCHANGE);
}

void ScrollTo(HWND list, Window& record, ListBoxState& state, int top) {
  // Any top is accepted here; Refresh clamps it to the rows the box can show.
  state.model.top = top;
  Refresh(list, record, state);
}

void Scrolled(HWND list, Window& record, ListBoxState& state, WPARAM request) {
  const int rows = Rows(list);
  int top = state.model.top;
  switch (LOWORD(request)) {
    case SB_LINEUP:
      --top;
      break;
    case SB_LINEDOWN:
      ++top;
      break;
    case SB_PAGEUP:
      top -= std::max(1, rows - 1);
      break;
    case SB_PAGEDOWN:
      top += std::max(1, rows - 1);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The thumb position is the signed 16-bit high word of wParam.
      top = static_cast<short>(HIWORD(request));
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      // Deliberately past the end; ClampTop brings it back to the last full page.
      top = state.model.Count();
      break;
    default:
      // Other codes, SB_ENDSCROLL among them, leave the list as it is.
      return;
  }
  ScrollTo(list, record, state, top);
}

void Paint(HWND list, Window& record, const ListBoxState& state) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(list, &paint);
  if (!dc) return;
  PaintListRows(dc, ClientOf(list), state.model,
                ListPaint{.enabled = IsReallyEnabled(record), .focused = GetFocus() == list});
  EndPaint(list, &paint);
}

LRESULT CopyText(const ListModel& model, WPARAM index, LPARAM buffer) {
  // The unsigned compare also rejects negative indices. The buffer must hold the text's size plus
  // one byte, and the returned length leaves out the terminator.
  if (index >= static_cast<WPARAM>(model.Count()) || !buffer) return LB_ERR;
  const std::string& text = model.items[index];
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

int RowUnder(HWND list, const ListBoxState& state, LPARAM point) {
  const RECT client = ClientOf(list);
  // Read as a signed 16-bit value, so a captured pointer above the box gives a negative y.
  const int y = static_cast<short>(HIWORD(point));
  // Dragging above or below the box picks the first or last row shown, scrolling on.
  if (y < client.top) return std::max(0, state.model.top - 1);
  // With top 4 and 6 rows shown, below the box picks item 10. SelectByUser's EnsureVisible then
  // scrolls one row per mouse move.
  if (y >= client.bottom) return std::min(state.model.Count() - 1, state.model.top + Rows(list));
  return ListRowAt(state.model, client, y);
}

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = FindWindowRecord(list);
  ListBoxState* state = record ? StateOf(*record) : nullptr;
  if (!record || !state) return DefWindowProcA(list, message, wParam, lParam);
  ListModel& model = state->model;
  switch (message) {
    case WM_PAINT:
      Paint(list, *record, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case LB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lParam);
      // A null string adds an empty item. LBS_SORT selects the sorted insert, and the returned
      // index is where the item landed.
      const int index = model.Add(text ? text : "", (record->style & LBS_SORT) != 0);
      Refresh(list, *record, *state);
      return index;
    }
    case LB_RESETCONTENT:
      model.Reset();
      Refresh(list, *record, *state);
      return 0;
    case LB_SETCURSEL: {
      // wParam is read as signed, so -1 clears the selection (and still returns LB_ERR).
      const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (index < 0) {
        model.selected = -1;
        Refresh(list, *record, *state);
        return LB_ERR;
      }
      // An index past the end changes nothing.
      if (index >= model.Count()) return LB_ERR;
      model.selected = index;
      // Sets the selection without notifying the parent, unlike SelectByUser.
      model.EnsureVisible(index, Rows(list));
      Refresh(list, *record, *state);
      return index;
    }
    case LB_GETCURSEL:
      return model.selected >= 0 ? model.selected : LB_ERR;
    case LB_GETCOUNT:
      return model.Count();
    case LB_GETTEXT:
      return CopyText(model, wParam, lParam);
    case LB_GETTEXTLEN:
      return wParam < static_cast<WPARAM>(model.Count()) ? static_cast<LRESULT>(model.items[wParam].size()) : LB_ERR;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != list) SetFocus(list);
      // Setting focus runs other windows' handlers, which may destroy this list, so it is checked
      // before its state is used.
      if (!IsWindow(list)) return 0;
      state->dragging = true;
      // Capture keeps mouse moves coming while the pointer is outside the box, which lets a drag
      // scroll.
      SetCapture(list);
      SelectByUser(list, *record, *state, RowUnder(list, *state, lParam));
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state->dragging) SelectByUser(list, *record, *state, RowUnder(list, *state, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (state->dragging) {
        state->dragging = false;
        if (GetCapture() == list) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture in any way ends the drag, so later moves stop selecting.
      state->dragging = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      // Uses the exact row, so a double-click below the last item does nothing.
      const int row = ListRowAt(model, ClientOf(list), static_cast<short>(HIWORD(lParam)));
      if (row < 0) return 0;
      SelectByUser(list, *record, *state, row);
      // The parent may destroy the list while handling LBN_SELCHANGE, hence the IsWindow check.
      if (IsWindow(list) && Notifies(*record)) NotifyParent(list, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: {
      const int target = ListKeyTarget(model, wParam, Rows(list));
      if (target >= 0) SelectByUser(list, *record, *state, target);
      return 0;
    }
    case WM_CHAR: {
      // Every character, control characters included, is tried as an initial letter.
      const int found = ListFindByLetter(model, static_cast<char>(wParam));
      if (found >= 0) SelectByUser(list, *record, *state, found);
      return 0;
    }
    case WM_VSCROLL:
      // A zero lParam marks the window's own bar; messages naming a scroll-bar control are
      // ignored.
      if (lParam == 0) Scrolled(list, *record, *state, wParam);
      return 0;
    case WM_MOUSEWHEEL: {
      // Integer division drops partial deltas. A delta of -240 gives -2 notches, which moves top
      // down six rows.
      const int notches = static_cast<short>(HIWORD(wParam)) / kWheelStep;
      ScrollTo(list, *record, *state, model.top - notches * kRowsPerNotch);
      return 0;
    }
    case WM_SIZE:
      // A new height changes the rows shown, so top and the bar's page are recomputed.
      Refresh(list, *record, *state);
      return 0;
    case WM_SETFOCUS:
      NoteDialogFocus(list);
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

}  // namespace

// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK reach the list.
void RegisterListBoxClass() { RegisterBuiltInClass("LISTBOX", ListBoxProc, CS_DBLCLKS, nullptr); }

}  // namespace brisvo::user
