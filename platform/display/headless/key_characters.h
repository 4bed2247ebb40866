// The keyboard a headless test types on: a US layout, as a table from virtual keys to
// the characters they produce and back.
#pragma once

#include <cstdint>

namespace brisvo::display {

// The character typing `virtualKey` with `modifiers` (display::Modifier bits) produces,
// or 0 when it produces none (Ctrl or Alt held, or a key that types nothing).
char CharacterForKey(int virtualKey, std::uint32_t modifiers);

struct KeyStroke {
  int virtualKey = 0;
  bool shift = false;
};

// The key (and whether Shift is needed) that types `character`; virtualKey 0 when no
// key of the layout types it.
KeyStroke KeyForCharacter(char character);

}  // namespace brisvo::display
