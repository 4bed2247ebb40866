// Keyboard input: key messages to the focus window, the state GetKeyState reports, and
// the characters TranslateMessage posts.
//
// The display reports a typed character as its own event after the key-down. When that
// event is read while the key-down message is still queued, the character waits for
// TranslateMessage; when the key-down was already translated, it is posted at once; when
// the key-down was taken without translation (an accelerator consumed it), it is dropped.
#include "display/display.h"
#include "user/input_state.h"
#include "user/window.h"

namespace brisvo::user {
namespace {

constexpr LPARAM kContextAlt = 1 << 29;
constexpr LPARAM kPreviousDown = 1 << 30;
constexpr LPARAM kTransitionUp = static_cast<LPARAM>(1u << 31);

void SetKey(int virtualKey, bool down) {
  if (virtualKey <= 0 || virtualKey > 255) return;
  std::uint8_t& key = Input().keys[static_cast<std::size_t>(virtualKey)];
  if (down) {
    if (!(key & 0x80)) key ^= 0x01;
    key |= 0x80;
  } else {
    key &= static_cast<std::uint8_t>(~0x80);
  }
}

// Keys go to the focus window, or to the active window when nothing has the focus;
// a disabled window (a modal dialog's owner) gets none.
HWND KeyTarget() {
  InputState& input = Input();
  HWND target = FindWindowRecord(input.focus) ? input.focus : input.active;
  Window* window = FindWindowRecord(target);
  if (!window || !IsReallyEnabled(*window)) return nullptr;
  return target;
}

void PostCharacter(HWND target, char character, bool system) {
  PostMessageA(target, system ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), 1);
}

}  // namespace

void NoteModifiers(std::uint32_t modifiers) {
  Input().modifiers = modifiers;
  SetKey(VK_SHIFT, (modifiers & display::kShift) != 0);
  SetKey(VK_CONTROL, (modifiers & display::kControl) != 0);
  SetKey(VK_MENU, (modifiers & display::kAlt) != 0);
}

void RouteKeyEvent(const display::Event& event) {
  const bool down = event.type == display::Event::Type::KeyDown;
  NoteModifiers(event.modifiers);
  SetKey(event.virtualKey, down);
  HWND target = KeyTarget();
  if (!target) {
    if (down) Input().lastKey = KeyStroke{};
    return;
  }
  const bool alt = (event.modifiers & display::kAlt) != 0;
  const bool system = alt || event.virtualKey == VK_F10;
  LPARAM lParam = 1;
  if (alt) lParam |= kContextAlt;
  if (down) {
    if (event.repeat) lParam |= kPreviousDown;
    Input().lastKey = KeyStroke{target, event.virtualKey, system, false, false, 0};
    PostMessageA(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(event.virtualKey), lParam);
  } else {
    lParam |= kPreviousDown | kTransitionUp;
    PostMessageA(target, system ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(event.virtualKey), lParam);
  }
}

void RouteCharacterEvent(const display::Event& event) {
  KeyStroke& key = Input().lastKey;
  if (!key.target || key.delivered || !FindWindowRecord(key.target)) {
    // Typed without a key we know of (an input method): straight to the focus.
    if (!key.target)
      if (HWND target = KeyTarget()) PostCharacter(target, event.character, false);
    return;
  }
  const UINT keyMessage = key.system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  if (IsMessageQueued(key.target, keyMessage, static_cast<WPARAM>(key.virtualKey))) {
    key.pending = event.character;
  } else if (key.translated) {
    key.delivered = true;
    PostCharacter(key.target, event.character, key.system);
  } else {
    key.delivered = true;  // the key-down was consumed untranslated
  }
}

bool TranslateKeyMessage(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  KeyStroke& key = Input().lastKey;
  if (key.target != msg.hwnd || key.virtualKey != static_cast<int>(msg.wParam) || key.delivered) return false;
  key.translated = true;
  if (!key.pending) return false;
  key.delivered = true;
  PostCharacter(msg.hwnd, key.pending, msg.message == WM_SYSKEYDOWN);
  key.pending = 0;
  return true;
}

}  // namespace brisvo::user

using namespace brisvo;
using namespace brisvo::user;

SHORT GetKeyState(int virtualKey) {
  if (virtualKey <= 0 || virtualKey > 255) return 0;
  const std::uint8_t key = Input().keys[static_cast<std::size_t>(virtualKey)];
  SHORT state = (key & 0x80) ? static_cast<SHORT>(0x8000) : 0;
  if (key & 0x01) state = static_cast<SHORT>(state | 1);
  return state;
}

SHORT GetAsyncKeyState(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) ? static_cast<SHORT>(0x8000) : 0;
}
