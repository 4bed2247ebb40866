// Dialogs built from templates: the "#32770" class and its default procedure around
// the program's dialog procedure, modeless and modal creation, EndDialog, and the
// calls that reach a dialog's controls by id.
#include <algorithm>
#include <bitset>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "gdi/text_layout.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

constexpr const char* kDialogClass = "#32770";
constexpr WORD kHasDefaultId = 0x534B;  // high word of a DM_GETDEFID answer that names a default

// What a modal run needs once the dialog window may already be gone: the dialog
// procedure can end and destroy its own window before the loop looks again.
struct ModalRun {
  bool ended = false;
  INT_PTR result = 0;
  HWND disabledOwner = nullptr;  // re-enabled by EndDialog or when the loop returns
};

struct DialogState : ExtraState {
  HINSTANCE instance = nullptr;
  gdi::BaseUnits base;
  bool ended = false;
  INT_PTR result = 0;
  std::shared_ptr<ModalRun> modal;
  int defaultId = 0;
  HWND lastFocus = nullptr;
  std::vector<HWND> order;  // controls in template order
  // Keys already down when the dialog came up: their auto-repeats were meant for the
  // window beneath (the Enter that asked a question), not for this dialog.
  std::bitset<256> heldAtOpen;
};

DialogState* StateOf(HWND dialog) {
  Window* record = FindWindowRecord(dialog);
  if (!record || !record->isDialog) return nullptr;
  return dynamic_cast<DialogState*>(record->extraState.get());
}

bool SameName(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

// Inside the dialog's own window tree (an owned popup such as a message box is not).
bool IsDescendant(HWND window, HWND ancestor) { return window && IsSelfOrDescendant(window, ancestor); }

// Shown and enabled itself (the dialog around it may still be hidden).
bool AcceptsFocus(HWND control) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  return IsWindow(control) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND FirstTabStop(HWND dialog) {
  for (HWND control : DialogControls(dialog))
    if ((static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & WS_TABSTOP) && AcceptsFocus(control)) return control;
  return nullptr;
}

// Gives the focus back to the control that had it, or to the first tab stop.
void RestoreFocus(HWND dialog, DialogState& state) {
  HWND target = state.lastFocus;
  if (!target || !IsDescendant(target, dialog) || !AcceptsFocus(target)) target = FirstTabStop(dialog);
  if (!target) {
    // Nothing to focus inside: the dialog itself takes the keys.
    if (!IsDescendant(GetFocus(), dialog)) SetFocus(dialog);
    return;
  }
  if (GetFocus() != target) SetFocus(target);
}

void RememberFocus(HWND dialog, DialogState& state) {
  const HWND focus = GetFocus();
  if (focus && focus != dialog && IsDescendant(focus, dialog)) state.lastFocus = focus;
}

// Messages whose answer is the dialog procedure's own return value, not DWL_MSGRESULT.
bool AnswersDirectly(UINT message) { return message == WM_CTLCOLORSTATIC; }

LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(dialog);
  switch (message) {
    case WM_CLOSE:
      return 0;  // a dialog closes only when its procedure decides so
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, look::SolidBrush(look::kFace));
      return 1;
    }
    case DM_GETDEFID:
      return state && state->defaultId ? MAKELONG(state->defaultId, kHasDefaultId) : 0;
    case DM_SETDEFID:
      if (!state) return FALSE;
      state->defaultId = static_cast<int>(LOWORD(wParam));
      RefreshDefaultFrames(dialog);
      return TRUE;
    case WM_SETFOCUS:
      if (state) RestoreFocus(dialog, *state);
      return 0;
    case WM_ACTIVATE:
      if (!state) break;
      if (LOWORD(wParam) == 0)
        RememberFocus(dialog, *state);
      else
        RestoreFocus(dialog, *state);
      return 0;
    case WM_DESTROY:
      if (state && state->modal) {
        // Destroyed inside its modal loop: the loop ends, the owner gets its input back.
        state->modal->ended = true;
        if (state->modal->disabledOwner) {
          EnableWindow(state->modal->disabledOwner, TRUE);
          state->modal->disabledOwner = nullptr;
        }
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(dialog, message, wParam, lParam);
}

// The class procedure: the program's dialog procedure first (TRUE = handled, answer
// in DWL_MSGRESULT), the dialog manager's handling for the rest.
LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* record = FindWindowRecord(dialog);
  if (record && record->isDialog && record->dialogProcedure) {
    const DLGPROC procedure = record->dialogProcedure;
    record->dialogResult = 0;
    const INT_PTR handled = procedure(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) return handled;  // TRUE: the dialog manager places the focus
    if (handled && AnswersDirectly(message)) return handled;
    record = FindWindowRecord(dialog);  // the procedure may have destroyed the dialog
    if (!record) return 0;
    if (handled) return record->dialogResult;
  }
  return DefaultDialogHandling(dialog, message, wParam, lParam);
}

bool IsPassive(const DIALOG_ITEM_TEMPLATE& item) {
  if (!item.className) return false;
  if (SameName(item.className, "STATIC")) return true;
  return SameName(item.className, "BUTTON") && (item.style & 0xFu) == BS_GROUPBOX;
}

HWND CreateItem(HWND dialog, HINSTANCE instance, const DIALOG_ITEM_TEMPLATE& item, gdi::BaseUnits base) {
  if (!item.className) return nullptr;
  const DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
  const HWND control = CreateWindowExA(item.exStyle, item.className, item.text ? item.text : "", style,
                                       gdi::DialogXToPixels(item.x, base), gdi::DialogYToPixels(item.y, base),
                                       gdi::DialogXToPixels(item.cx, base), gdi::DialogYToPixels(item.cy, base), dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
  if (control && (item.style & 0x1Fu) == SS_BITMAP && SameName(item.className, "STATIC") && item.imageId)
    StaticLoadBitmap(control, instance, item.imageId);
  return control;
}

// Creates the controls. Pictures, labels and group boxes go in first so that they lie
// beneath the buttons and fields they surround or touch; the tab order stays the template's.
bool CreateItems(HWND dialog, const DialogCreation& creation, DialogState& state) {
  const DIALOG_TEMPLATE& dialogTemplate = *creation.dialogTemplate;
  if (dialogTemplate.count && !dialogTemplate.items) return false;
  std::vector<HWND> created(dialogTemplate.count, nullptr);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < dialogTemplate.count; ++i) {
      const DIALOG_ITEM_TEMPLATE& item = dialogTemplate.items[i];
      if (IsPassive(item) != (pass == 0)) continue;
      created[i] = CreateItem(dialog, creation.instance, item, state.base);
      if (!created[i]) return false;
      if (!state.defaultId && SameName(item.className, "BUTTON") && (item.style & 0xFu) == BS_DEFPUSHBUTTON)
        state.defaultId = item.id;
    }
  }
  state.order = std::move(created);
  return true;
}

// Sizes the window so that its client area is the template's size, then places it.
void PlaceDialog(HWND dialog, const DIALOG_TEMPLATE& dialogTemplate, HWND owner, gdi::BaseUnits base) {
  const int clientWidth = std::max(0, gdi::DialogXToPixels(dialogTemplate.cx, base));
  const int clientHeight = std::max(0, gdi::DialogYToPixels(dialogTemplate.cy, base));
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int width = clientWidth + (window.right - window.left) - (client.right - client.left);
  const int height = clientHeight + (window.bottom - window.top) - (client.bottom - client.top);

  int x, y;
  const bool child = (dialogTemplate.style & WS_CHILD) != 0;
  if ((dialogTemplate.style & DS_CENTER) && !child) {
    const RECT work = display::CurrentDisplay().WorkArea();
    x = work.left + ((work.right - work.left) - width) / 2;
    y = work.top + ((work.bottom - work.top) - height) / 2;
    x = std::max<int>(x, work.left);
    y = std::max<int>(y, work.top);
  } else {
    POINT origin{0, 0};
    if (owner && !child) ClientToScreen(owner, &origin);
    x = origin.x + gdi::DialogXToPixels(dialogTemplate.x, base);
    y = origin.y + gdi::DialogYToPixels(dialogTemplate.y, base);
  }
  MoveWindow(dialog, x, y, width, height, FALSE);
}

HWND CreateDialogWindow(const DialogCreation& creation, std::shared_ptr<ModalRun> modal) {
  if (!creation.dialogTemplate) return nullptr;
  const DIALOG_TEMPLATE& dialogTemplate = *creation.dialogTemplate;
  const bool child = (dialogTemplate.style & WS_CHILD) != 0;
  HWND owner = creation.owner;
  if (owner && !child) owner = TopLevelOf(owner);
  if (creation.owner && !IsWindow(creation.owner)) return nullptr;

  DWORD exStyle = dialogTemplate.exStyle;
  if (dialogTemplate.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
  const HWND dialog = CreateWindowExA(exStyle, kDialogClass, dialogTemplate.caption ? dialogTemplate.caption : "",
                                      style, 0, 0, 0, 0, owner, nullptr, creation.instance, nullptr);
  if (!dialog) return nullptr;
  Window* record = FindWindowRecord(dialog);
  if (!record) return nullptr;

  auto owned = std::make_unique<DialogState>();
  DialogState& state = *owned;
  state.instance = creation.instance;
  state.base = gdi::DialogBaseUnits();  // DS_SETFONT's "MS Sans Serif" 8 is the dialog font
  state.modal = std::move(modal);
  for (int key = 1; key < 256; ++key) state.heldAtOpen[static_cast<std::size_t>(key)] = (GetKeyState(key) & 0x8000) != 0;
  record->extraState = std::move(owned);
  record->isDialog = true;
  record->dialogProcedure = creation.procedure;

  PlaceDialog(dialog, dialogTemplate, owner, state.base);
  if (!CreateItems(dialog, creation, state)) {
    state.modal.reset();  // never ran: its caller reports the failure
    DestroyWindow(dialog);
    return nullptr;
  }

  const HWND firstTabStop = FirstTabStop(dialog);
  const LRESULT setFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), creation.param);
  DialogState* after = StateOf(dialog);
  if (!after) return nullptr;  // the procedure destroyed its own dialog
  if (setFocus) {
    // A hidden dialog takes the focus when it is shown and activated.
    after->lastFocus = firstTabStop;
    if (firstTabStop && IsWindowVisible(dialog)) SetFocus(firstTabStop);
  } else {
    RememberFocus(dialog, *after);
  }
  return dialog;
}

std::string TextOfItem(HWND dialog, int id) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? look::WindowText(item) : std::string();
}

}  // namespace

// ---- Shared with the controls, the dialog keyboard and message boxes ----

void RegisterDialogClass() { RegisterBuiltInClass(kDialogClass, DialogWindowProc, CS_DBLCLKS, nullptr); }

bool IsDialogWindow(HWND window) { return StateOf(window) != nullptr; }

std::vector<HWND> DialogControls(HWND dialog) {
  std::vector<HWND> controls;
  const Window* record = FindWindowRecord(dialog);
  if (!record) return controls;
  const std::vector<HWND>& children = record->children;
  if (const DialogState* state = StateOf(dialog)) {
    for (HWND control : state->order)
      if (std::find(children.begin(), children.end(), control) != children.end()) controls.push_back(control);
  }
  for (HWND child : children)
    if (std::find(controls.begin(), controls.end(), child) == controls.end()) controls.push_back(child);
  return controls;
}

int DialogDefaultId(HWND dialog) {
  const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(answer) == kHasDefaultId ? static_cast<int>(LOWORD(answer)) : 0;
}

bool IsRepeatOfKeyHeldAtOpen(HWND dialog, const MSG& msg) {
  DialogState* state = StateOf(dialog);
  if (!state || msg.wParam == 0 || msg.wParam > 255) return false;
  const std::size_t key = static_cast<std::size_t>(msg.wParam);
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (state->heldAtOpen[key] && (msg.lParam & (1 << 30))) return true;
      state->heldAtOpen[key] = false;  // a fresh press: the key is this dialog's now
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      state->heldAtOpen[key] = false;
      return false;
    default:
      return false;
  }
}

void NoteDialogFocus(HWND control) {
  const Window* record = FindWindowRecord(control);
  for (HWND w = record ? record->parent : nullptr; w;) {
    if (DialogState* state = StateOf(w)) {
      state->lastFocus = control;
      return;
    }
    const Window* up = FindWindowRecord(w);
    w = up ? up->parent : nullptr;
  }
}

HWND CreateDialogFromTemplate(const DialogCreation& creation) {
  const HWND dialog = CreateDialogWindow(creation, nullptr);
  if (dialog && (creation.dialogTemplate->style & WS_VISIBLE)) {
    const DialogState* state = StateOf(dialog);
    if (state && !state->ended) ShowWindow(dialog, SW_SHOW);
  }
  return dialog;
}

INT_PTR RunModalDialog(const DialogCreation& creation) {
  auto run = std::make_shared<ModalRun>();
  HWND owner = creation.owner && IsWindow(creation.owner) ? TopLevelOf(creation.owner) : nullptr;
  const HWND dialog = CreateDialogWindow(creation, run);
  if (!dialog) return run->ended ? run->result : -1;

  if (owner && IsWindowEnabled(owner) && !run->ended) {
    EnableWindow(owner, FALSE);
    run->disabledOwner = owner;
  }
  if (!run->ended && IsWindow(dialog)) {
    ShowWindow(dialog, SW_SHOW);
    if (IsWindow(dialog)) {
      SetActiveWindow(dialog);
      if (DialogState* state = StateOf(dialog)) RestoreFocus(dialog, *state);
      UpdateWindow(dialog);
    }
    RunModalLoop(dialog, [&run, dialog] { return run->ended || !IsWindow(dialog); });
  }
  if (run->disabledOwner) {
    EnableWindow(run->disabledOwner, TRUE);
    run->disabledOwner = nullptr;
  }
  // The owner comes back to the front, unless it is itself on its way out (the
  // program's last dialog can run while its main window is being destroyed).
  if (owner && IsWindow(owner) && IsWindowVisible(owner)) SetActiveWindow(owner);
  if (IsWindow(dialog)) {
    if (DialogState* state = StateOf(dialog)) state->modal.reset();
    DestroyWindow(dialog);
  }
  return run->result;
}

}  // namespace brisvo::user

using namespace brisvo::user;

// ---- The program's calls ----

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const DIALOG_TEMPLATE* dialogTemplate = FindDialogTemplate(instance, templateName);
  if (!dialogTemplate) return nullptr;
  return CreateDialogFromTemplate(DialogCreation{instance, dialogTemplate, owner, proc, param});
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const DIALOG_TEMPLATE* dialogTemplate = FindDialogTemplate(instance, templateName);
  if (!dialogTemplate) return -1;
  return RunModalDialog(DialogCreation{instance, dialogTemplate, owner, proc, param});
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* record = FindWindowRecord(dialog);
  if (!record || !record->isDialog) return FALSE;
  auto* state = dynamic_cast<DialogState*>(record->extraState.get());
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  if (const std::shared_ptr<ModalRun> run = state->modal) {
    run->ended = true;
    run->result = result;
    // The owner takes its input back before the dialog disappears, so that it is the
    // window activated next.
    if (run->disabledOwner) {
      EnableWindow(run->disabledOwner, TRUE);
      run->disabledOwner = nullptr;
    }
    PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the modal loop if it is waiting
  }
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  const Window* record = FindWindowRecord(dialog);
  if (!record) return nullptr;
  for (HWND child : record->children) {
    const Window* control = FindWindowRecord(child);
    if (control && control->id == static_cast<LONG>(id)) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const Window* record = FindWindowRecord(window);
  if (!record || !(record->style & WS_CHILD)) return 0;
  return static_cast<int>(record->id);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  const HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  const int copied = GetWindowTextA(item, buffer, size);
  return copied > 0 ? static_cast<UINT>(copied) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  if (!GetDlgItem(dialog, id)) return 0;
  std::string text = TextOfItem(dialog, id);
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  bool negative = false;
  if (isSigned && !digits.empty() && digits.front() == '-') {
    negative = true;
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return 0;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  const std::uint64_t limit = isSigned ? (negative ? 0x80000000ull : 0x7fffffffull) : 0xffffffffull;
  if (magnitude > limit) return 0;
  if (translated) *translated = TRUE;
  const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  return negative ? static_cast<UINT>(0u - bits) : static_cast<UINT>(bits);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  const DialogState* state = StateOf(dialog);
  if (!state || !rect) return FALSE;
  rect->left = brisvo::gdi::DialogXToPixels(rect->left, state->base);
  rect->right = brisvo::gdi::DialogXToPixels(rect->right, state->base);
  rect->top = brisvo::gdi::DialogYToPixels(rect->top, state->base);
  rect->bottom = brisvo::gdi::DialogYToPixels(rect->bottom, state->base);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  const brisvo::gdi::BaseUnits base = brisvo::gdi::DialogBaseUnits();
  return MAKELONG(base.x, base.y);
}
