// A window's longs, text and enabled state.
#include <cstdint>
#include <cstring>
#include <vector>

#include "user/menu.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace brisvo::user {
namespace {

// GWL_WNDPROC travels through a 32-bit LONG, which cannot hold a procedure's address on
// this platform: a procedure read out of a window is named by a token instead, which
// SetWindowLongA and CallWindowProcA turn back into the procedure.
constexpr std::uint32_t kProcedureTokenBase = 0xFFFF0000u;

// A procedure's position in this list is its token's offset from the base. Only
// ResetProcedureTokens removes entries, so a token keeps naming the same procedure until then.
struct ProcedureTokenList {
  std::vector<WNDPROC> tokens;
};

std::vector<WNDPROC>& ProcedureTokens() { return ModuleState<ProcedureTokenList>().tokens; }

// The linear search gives a procedure the same token every time; e.g. the third distinct procedure
// read gets base + 2. A null procedure and a full list (0xFFFF entries) both give 0.
LONG TokenForProcedure(WNDPROC procedure) {
  if (!procedure) return 0;
  auto& tokens = ProcedureTokens();
  std::size_t index = 0;
  while (index < tokens.size() && tokens[index] != procedure) ++index;
  if (index == tokens.size()) {
    if (tokens.size() >= 0xFFFF) return 0;
    tokens.push_back(procedure);
  }
  return static_cast<LONG>(kProcedureTokenBase + static_cast<std::uint32_t>(index));
}

// Only the low 32 bits of the handle are kept.
LONG HandleLong(const void* handle) {
  return static_cast<LONG>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle)));
}

// The 4-byte value at byte offset index must fit: 8 extra bytes allow indices 0 to 4.
bool ExtraRange(const Window& window, int index) {
  return index >= 0 && static_cast<std::size_t>(index) + 4 <= window.extra.size();
}

// The stored style never carries WS_VISIBLE or WS_DISABLED, so they are derived from the visible
// and enabled flags.
DWORD VisibleStyle(const Window& window) {
  DWORD style = window.style & ~(WS_VISIBLE | WS_DISABLED);
  if (window.visible) style |= WS_VISIBLE;
  if (!window.enabled) style |= WS_DISABLED;
  return style;
}

}  // namespace

// No window is left to hold a token.
void ResetProcedureTokens() { ProcedureTokens().clear(); }

// Values in the token range map to their list entry, and an index past the list gives null.
// Anything else, including addresses above 32 bits, passes through as a real procedure.
WNDPROC ProcedureFromToken(WNDPROC value) {
  const auto raw = reinterpret_cast<std::uintptr_t>(value);
  if (raw >= kProcedureTokenBase && raw <= 0xFFFFFFFFu) {
    const std::size_t index = raw - kProcedureTokenBase;
    auto& tokens = ProcedureTokens();
    return index < tokens.size() ? tokens[index] : nullptr;
  }
  return value;
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

LONG GetWindowLongA(HWND handle, int index) {
  Window* window = FindWindowRecord(handle);
  if (!window) return 0;
  // This check runs before the switch, so for a dialog this index always reads the stored result.
  if (window->isDialog && index == DWL_MSGRESULT) return static_cast<LONG>(window->dialogResult);
  switch (index) {
    case GWL_WNDPROC: return TokenForProcedure(window->procedure);
    case GWL_HINSTANCE: return HandleLong(window->instance);
    case GWL_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG>(VisibleStyle(*window));
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    case GWL_USERDATA: return window->userData;
    default: break;
  }
  // Other indices read the extra bytes. An index out of range gives 0, the same as a stored zero.
  if (!ExtraRange(*window, index)) return 0;
  LONG value;
  std::memcpy(&value, window->extra.data() + index, 4);
  return value;
}

LONG SetWindowLongA(HWND handle, int index, LONG value) {
  Window* window = FindWindowRecord(handle);
  if (!window) return 0;
  // The previous value is read before the change, so for GWL_WNDPROC the return is a token.
  // Failures return 0 and leave the window unchanged.
  const LONG previous = GetWindowLongA(handle, index);
  if (window->isDialog && index == DWL_MSGRESULT) {
    window->dialogResult = value;
    return previous;
  }
  switch (index) {
    case GWL_WNDPROC: {
      // Only a procedure read out through GetWindowLongA can be put back.
      const std::uint32_t token = static_cast<std::uint32_t>(value);
      // Values below the token base cannot name a procedure and are refused.
      if (token < kProcedureTokenBase) return 0;
      WNDPROC procedure = ProcedureFromToken(reinterpret_cast<WNDPROC>(static_cast<std::uintptr_t>(token)));
      if (!procedure) return 0;
      window->procedure = procedure;
      return previous;
    }
    case GWL_HINSTANCE:
      window->instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value)));
      return previous;
    case GWL_ID: window->id = value; return previous;
    case GWL_STYLE:
      // Visibility and enabling change through ShowWindow and EnableWindow only.
      window->style = static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_DISABLED);
      return previous;
    case GWL_EXSTYLE: window->exStyle = static_cast<DWORD>(value); return previous;
    case GWL_USERDATA: window->userData = value; return previous;
    default: break;
  }
  if (!ExtraRange(*window, index)) return 0;
  std::memcpy(window->extra.data() + index, &value, 4);
  return previous;
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
  if (!FindWindowRecord(handle)) return FALSE;
  // A null text is sent as an empty string, and the result is whatever the WM_SETTEXT handler
  // returns.
  return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND handle, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied first, so an unknown window or a handler that writes nothing still
  // leaves a terminated string.
  buffer[0] = '\0';
  if (!FindWindowRecord(handle)) return 0;
  return static_cast<int>(SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND handle) {
  if (!FindWindowRecord(handle)) return 0;
  return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0));
}

BOOL IsWindowEnabled(HWND handle) {
  Window* window = FindWindowRecord(handle);
  return window && window->enabled ? TRUE : FALSE;
}

// Returns TRUE if the window was disabled before the call. An unchanged state returns without
// WM_ENABLE. Disabling cancels menu tracking and drops capture and focus held inside the window
// before WM_ENABLE is sent.
BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* window = FindWindowRecord(handle);
  if (!window) return FALSE;
  const BOOL wasDisabled = window->enabled ? FALSE : TRUE;
  const bool enabled = enable != FALSE;
  if (window->enabled == enabled) return wasDisabled;
  window->enabled = enabled;
  if (!enabled) {
    MenuCancelTracking(handle);
    if (IsSelfOrDescendant(GetCapture(), handle)) ReleaseCapture();
    if (IsSelfOrDescendant(GetFocus(), handle)) SetFocus(nullptr);
  }
  window->nonClientDirty = true;
  SendMessageA(handle, WM_ENABLE, enabled ? TRUE : FALSE, 0);
  return wasDisabled;
}
