// "EDIT": a single-line text field. Typing inserts at the caret (replacing a selection),
// Backspace and Delete remove, arrows / Home / End move (with Shift they select), the
// mouse places the caret and drags a selection; the text scrolls sideways to keep the
// caret in view. Every change of the text sends EN_CHANGE to the parent.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "gdi/objects.h"
#include "gdi/text_layout.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

// Besides offsetting the text, half of this insets the paint clip by one pixel on each side.
constexpr int kMargin = 2;  // pixels between the field's edge and the text
// WM_SETTEXT cuts text to this length, and Insert drops a typed character once the text has
// reached it.
constexpr std::size_t kMaxLength = 30000;

// The caret and anchor are byte indices into the window's text, from 0 to its size, and are equal
// when nothing is selected. The scroll is measured in pixels, not characters.
struct EditState : ExtraState {
  std::size_t caret = 0;
  std::size_t anchor = 0;  // the selection runs between anchor and caret
  int scroll = 0;          // pixels of text hidden at the left
  bool dragging = false;
};

Window* RecordOf(HWND edit) { return FindWindowRecord(edit); }

// The state is created on the first message. If the record holds another kind of state, the cast
// yields null and EditProc passes everything to DefWindowProcA.
EditState* StateOf(Window& record) {
  if (!record.extraState) record.extraState = std::make_unique<EditState>();
  return dynamic_cast<EditState*>(record.extraState.get());
}

// Measuring and drawing both use this one stock font, so the widths WidthOf reports match what
// Paint draws.
HFONT Font() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int WidthOf(std::string_view text) { return gdi::MeasureLine(Font(), text, gdi::Prefix::Plain).cx; }

std::size_t SelectionStart(const EditState& s) { return std::min(s.caret, s.anchor); }
std::size_t SelectionEnd(const EditState& s) { return std::max(s.caret, s.anchor); }

int ClientWidth(HWND edit) {
  RECT client;
  GetClientRect(edit, &client);
  return client.right - client.left;
}

// Scrolls so that the caret lies inside the visible width.
void KeepCaretVisible(HWND edit, const std::string& text, EditState& state) {
  // Example: with 100 pixels visible and scroll 0, a caret at x=150 gives scroll 150-100+1=51. A
  // caret moved back to x=30 gives max(0, 30-33)=0, leaving a third of the width of context. The
  // final clamp pulls the scroll back when the text gets shorter, and the max(1, …) keeps the
  // visible width positive in a tiny field.
  const int visible = std::max(1, ClientWidth(edit) - 2 * kMargin);
  const int caretX = WidthOf(std::string_view(text).substr(0, state.caret));
  if (caretX < state.scroll)
    state.scroll = std::max(0, caretX - visible / 3);
  else if (caretX > state.scroll + visible - 1)
    state.scroll = caretX - visible + 1;
  const int total = WidthOf(text);
  state.scroll = std::clamp(state.scroll, 0, std::max(0, total - visible + 1));
}

// The character boundary nearest to client x.
std::size_t IndexAt(const std::string& text, const EditState& state, int x) {
  // Example: with characters 6 pixels wide, wanted=10 reaches i=1 with width 12. Since 10-6=4 is
  // not less than 12-10=2, index 2 is returned. A click left of the text gives 0, and one past its
  // end gives the size.
  const int wanted = x - kMargin + state.scroll;
  // Widths add up character by character (no kerning), so one pass finds the place.
  int previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int width = previous + WidthOf(std::string_view(text).substr(i, 1));
    if (width >= wanted) return (wanted - previous < width - wanted) ? i : i + 1;
    previous = width;
  }
  return text.size();
}

// Only text changes go through here and send EN_CHANGE; caret moves use Moved and notify nothing.
void Changed(HWND edit, EditState& state) {
  if (Window* record = RecordOf(edit)) KeepCaretVisible(edit, record->text, state);
  InvalidateRect(edit, nullptr, FALSE);
  NotifyParent(edit, EN_CHANGE);
}

void Moved(HWND edit, EditState& state) {
  if (Window* record = RecordOf(edit)) KeepCaretVisible(edit, record->text, state);
  InvalidateRect(edit, nullptr, FALSE);
}

// When there is no selection it returns false and changes nothing, so Delete and Backspace fall
// back to removing one character.
bool DeleteSelection(std::string& text, EditState& state) {
  const std::size_t start = SelectionStart(state), end = SelectionEnd(state);
  if (start == end) return false;
  text.erase(start, end - start);
  state.caret = state.anchor = start;
  return true;
}

// Removing a selection counts as a change even when the text is full and the typed character is
// dropped.
void Insert(HWND edit, Window& record, EditState& state, char typed) {
  std::string& text = record.text;
  const bool removed = DeleteSelection(text, state);
  if (text.size() >= kMaxLength) {
    if (removed) Changed(edit, state);
    return;
  }
  text.insert(state.caret, 1, typed);
  state.anchor = ++state.caret;
  Changed(edit, state);
}

// Extending keeps the anchor, so Shift-moves and drags grow or shrink the selection from where it
// began.
void MoveCaret(HWND edit, EditState& state, std::size_t to, bool extend) {
  state.caret = to;
  if (!extend) state.anchor = to;
  Moved(edit, state);
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Without Shift, Left and Right on a selection collapse it to its start or end instead of moving a
// character. Delete at the end and Backspace at the start return without EN_CHANGE.
void KeyDown(HWND edit, Window& record, EditState& state, WPARAM key) {
  std::string& text = record.text;
  const bool shift = Held(VK_SHIFT);
  switch (key) {
    case VK_LEFT:
      if (!shift && state.caret != state.anchor)
        MoveCaret(edit, state, SelectionStart(state), false);
      else
        MoveCaret(edit, state, state.caret > 0 ? state.caret - 1 : 0, shift);
      break;
    case VK_RIGHT:
      if (!shift && state.caret != state.anchor)
        MoveCaret(edit, state, SelectionEnd(state), false);
      else
        MoveCaret(edit, state, std::min(text.size(), state.caret + 1), shift);
      break;
    case VK_HOME:
      MoveCaret(edit, state, 0, shift);
      break;
    case VK_END:
      MoveCaret(edit, state, text.size(), shift);
      break;
    case VK_DELETE:
      if (!DeleteSelection(text, state)) {
        if (state.caret >= text.size()) return;
        text.erase(state.caret, 1);
      }
      Changed(edit, state);
      break;
    case VK_BACK:
      if (!DeleteSelection(text, state)) {
        if (state.caret == 0) return;
        text.erase(--state.caret, 1);
        state.anchor = state.caret;
      }
      Changed(edit, state);
      break;
    default:
      break;
  }
}

// The whole line is drawn at `left`, shifted by the scroll and clipped to the inset. Only while
// focused, the selection is drawn again over it in selection colours, and a one-pixel caret is
// drawn. The line is centred vertically, with its top clamped at 0.
void Paint(HWND edit) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(edit, &paint);
  if (!dc) return;
  Window* record = RecordOf(edit);
  EditState* state = record ? StateOf(*record) : nullptr;
  RECT client;
  GetClientRect(edit, &client);
  const bool enabled = IsWindowEnabled(edit) != FALSE;
  look::Fill(dc, client, enabled ? look::kWindow : look::kFace);
  if (record && state) {
    const std::string& text = record->text;
    const int lineHeight = gdi::LineHeightOf(Font());
    const int top = std::max(0, ((client.bottom - client.top) - lineHeight) / 2);
    const int left = kMargin - state->scroll;
    const RECT clip{client.left + kMargin / 2, client.top, client.right - kMargin / 2, client.bottom};
    const bool focused = GetFocus() == edit;
    if (!enabled) {
      gdi::DrawGreyedLine(dc, left, top, text, gdi::Prefix::Plain, &clip);
    } else {
      gdi::DrawLine(dc, left, top, text, gdi::TextPaint{.colour = look::kText, .clip = &clip});
      const std::size_t start = SelectionStart(*state), end = SelectionEnd(*state);
      if (focused && start != end) {
        const std::string_view all = text;
        const int x = left + WidthOf(all.substr(0, start));
        gdi::DrawLine(dc, x, top, all.substr(start, end - start),
                      gdi::TextPaint{.colour = look::kSelectionText, .background = look::kSelection, .clip = &clip});
      }
    }
    if (focused && enabled) {
      const int x = left + WidthOf(std::string_view(text).substr(0, state->caret));
      const RECT caret{x, top, x + 1, top + lineHeight};
      const RECT shown = gdi::Intersect(caret, clip);
      if (!gdi::IsEmpty(shown)) look::Fill(dc, shown, look::kText);
    }
  }
  EndPaint(edit, &paint);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = RecordOf(edit);
  EditState* state = record ? StateOf(*record) : nullptr;
  if (!record || !state) return DefWindowProcA(edit, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      Paint(edit);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      // Setting the text resets the caret, selection and scroll to the start and still sends
      // EN_CHANGE.
      record->text = text ? std::string(text).substr(0, kMaxLength) : std::string();
      state->caret = state->anchor = 0;
      state->scroll = 0;
      Changed(edit, *state);
      return TRUE;
    }
    case EM_SETSEL: {
      // -1 as the end selects to the end; -1 as the start removes the selection.
      const std::size_t length = record->text.size();
      // The cast through int makes a parameter of -1 negative. Example: EM_SETSEL(2,-1) on "hello"
      // gives anchor 2 and caret 5; an index past the end is clamped to the length.
      const auto start = static_cast<INT_PTR>(static_cast<int>(wParam));
      const auto end = static_cast<INT_PTR>(static_cast<int>(lParam));
      if (start < 0) {
        state->anchor = state->caret;
      } else {
        state->anchor = std::min<std::size_t>(static_cast<std::size_t>(start), length);
        state->caret = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
      }
      Moved(edit, *state);
      return 0;
    }
    case WM_CHAR: {
      const unsigned char typed = static_cast<unsigned char>(wParam);
      // Control characters, DEL and anything typed with Ctrl held are ignored here; Backspace is
      // handled in WM_KEYDOWN.
      if (typed >= 0x20 && typed != 0x7f && !Held(VK_CONTROL)) Insert(edit, *record, *state, static_cast<char>(typed));
      return 0;
    }
    case WM_KEYDOWN:
      KeyDown(edit, *record, *state, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // SetFocus can run code that destroys the window, hence the IsWindow check. The x is read as
      // a signed short so points left of the field stay negative, and capture keeps the drag going
      // outside the window.
      if (GetFocus() != edit) SetFocus(edit);
      if (!IsWindow(edit)) return 0;
      const std::size_t at = IndexAt(record->text, *state, static_cast<short>(LOWORD(lParam)));
      MoveCaret(edit, *state, at, (wParam & MK_SHIFT) != 0);
      state->dragging = true;
      SetCapture(edit);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state->dragging)
        MoveCaret(edit, *state, IndexAt(record->text, *state, static_cast<short>(LOWORD(lParam))), true);
      return 0;
    case WM_LBUTTONUP:
      if (state->dragging) {
        state->dragging = false;
        if (GetCapture() == edit) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // When the capture is taken away the drag ends, so later pointer moves no longer extend the
      // selection.
      state->dragging = false;
      return 0;
    case WM_SETFOCUS:
      NoteDialogFocus(edit);
      InvalidateRect(edit, nullptr, FALSE);
      return 0;
    // These only repaint: the caret and selection depend on focus and enabling.
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE:
      InvalidateRect(edit, nullptr, FALSE);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(edit, message, wParam, lParam);
}

}  // namespace

// CS_DBLCLKS makes a double click arrive as WM_LBUTTONDBLCLK, which EditProc handles like a press.
void RegisterEditClass() { RegisterBuiltInClass("EDIT", EditProc, CS_DBLCLKS, LoadCursorA(nullptr, IDC_IBEAM)); }

}  // namespace brisvo::user
