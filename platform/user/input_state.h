// Input state shared by the input modules: focus, capture, activation, keys, pointer.
#pragma once

#include <array>
#include <cstdint>

#include "win32/user.h"

namespace brisvo::user {

struct KeyStroke {
  HWND target = nullptr;  // where its WM_KEYDOWN went
  int virtualKey = 0;
  bool system = false;      // sent as WM_SYSKEYDOWN (Alt held)
  bool translated = false;  // TranslateMessage has seen its key-down message
  bool delivered = false;   // its character went out already
  char pending = 0;         // a character waiting for TranslateMessage
};

struct InputState {
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
  std::array<std::uint8_t, 256> keys{};  // bit 0x80 down, bit 0x01 toggled
  std::uint32_t modifiers = 0;           // display::Modifier bits of the last event
  std::uint32_t buttons = 0;             // MK_LBUTTON, MK_RBUTTON held
  POINT pointer{0, 0};                   // screen coordinates
  KeyStroke lastKey;
  int cursorCount = 0;  // ShowCursor's counter: shown while 0 or more
};

InputState& Input();

}  // namespace brisvo::user

namespace brisvo::display {
struct Event;
}

namespace brisvo::user {

// Keyboard events from the display (keyboard.cpp).
void RouteKeyEvent(const display::Event& event);
void RouteCharacterEvent(const display::Event& event);
// Held modifiers as the last event reported them, for GetKeyState.
void NoteModifiers(std::uint32_t modifiers);

}  // namespace brisvo::user
