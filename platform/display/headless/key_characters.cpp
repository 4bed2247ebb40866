/*
 * Translates between virtual-key codes and the characters they type on a US layout.
 * CharacterForKey gives the character a key and its modifiers produce, or 0, and KeyForCharacter
 * gives the key and Shift state that type a character. Letters and top-row digits follow rules,
 * while the other keys come from one table shared by both directions. The shifted digits are also
 * read both ways, so the two functions agree on those keys.
 */
#include "display/headless/key_characters.h"

#include "display/display.h"

namespace brisvo::display {
namespace {

struct KeyCharacters {
  int virtualKey;
  char plain;
  char shifted;
};

// Keys other than letters and the top row of digits (handled by rule below).
constexpr KeyCharacters kKeys[] = {
    {0x08, '\b', '\b'},  // Backspace
    {0x09, '\t', '\t'},  // Tab
    {0x0D, '\r', '\r'},  // Enter
    {0x1B, '\x1b', '\x1b'},
    {0x20, ' ', ' '},
    {0x6A, '*', '*'},  // keypad
    {0x6B, '+', '+'},
    {0x6D, '-', '-'},
    {0x6E, '.', '.'},
    {0x6F, '/', '/'},
    {0xBA, ';', ':'},  // the OEM keys of a US keyboard
    {0xBB, '=', '+'},
    {0xBC, ',', '<'},
    {0xBD, '-', '_'},
    {0xBE, '.', '>'},
    {0xBF, '/', '?'},
    {0xC0, '`', '~'},
    {0xDB, '[', '{'},
    {0xDC, '\\', '|'},
    {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};

// Indexed by digit: Shift with the '2' key gives kShiftedDigits[2], which is '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

char CharacterForKey(int virtualKey, std::uint32_t modifiers) {
  if (modifiers & (kControl | kAlt)) return 0;
  const bool shift = (modifiers & kShift) != 0;
  // Letter codes equal the uppercase letters: code 'C' gives 'C' with Shift and 'c' without.
  if (virtualKey >= 'A' && virtualKey <= 'Z')
    return static_cast<char>(shift ? virtualKey : virtualKey - 'A' + 'a');
  if (virtualKey >= '0' && virtualKey <= '9')
    return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<char>(virtualKey);
  // These codes give digits whatever the Shift state: 0x63 gives '3'.
  if (virtualKey >= 0x60 && virtualKey <= 0x69) return static_cast<char>('0' + virtualKey - 0x60);
  for (const KeyCharacters& key : kKeys) {
    // The first matching entry wins.
    if (key.virtualKey == virtualKey) return shift ? key.shifted : key.plain;
  }
  return 0;
}

KeyStroke KeyForCharacter(char character) {
  // A lowercase letter is its key without Shift; an uppercase letter needs Shift.
  if (character >= 'a' && character <= 'z') return {character - 'a' + 'A', false};
  if (character >= 'A' && character <= 'Z') return {character, true};
  if (character >= '0' && character <= '9') return {character, false};
  for (int digit = 0; digit < 10; ++digit) {
    if (kShiftedDigits[digit] == character) return {'0' + digit, true};
  }
  // Main keyboard first: '-', '+', '.', '/' also sit on the keypad.
  for (const KeyCharacters& key : kKeys) {
    // Entries 0x60 to 0x6F are skipped. '+' therefore comes from 0xBB with Shift once the plain
    // '=' fails to match.
    if (key.virtualKey < 0x60 || key.virtualKey > 0x6F) {
      if (key.plain == character) return {key.virtualKey, false};
      if (key.shifted == character) return {key.virtualKey, true};
    }
  }
  // Characters no key types give an empty KeyStroke, which TypeText sends as a Character event
  // alone.
  return {};
}

}  // namespace brisvo::display
