// SDL's keys and modifiers in the platform's terms (virtual-key codes, Modifier bits).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace brisvo::display {

// The virtual-key code of a key, or 0 for a key the program has no name for.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

std::uint32_t ModifiersFromSdl(std::uint16_t sdlModifiers);

// The character the key types when SDL reports no text for it (Enter, Esc, Tab,
// Backspace: SDL's text input leaves control characters out), or 0.
char ControlCharacterForKey(int virtualKey, std::uint32_t modifiers);

}  // namespace brisvo::display
