/*
 * Checks the SDL input and text helpers as plain functions, with no display involved: keycode and
 * scancode to virtual key, SDL modifier bits to the display's modifier flags, keys that yield
 * control characters, and conversion between Latin-1 and UTF-8. Each case feeds a fixed input and
 * compares the exact result.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/display.h"
#include "display/sdl/sdl_keys.h"
#include "display/sdl/text_encoding.h"
#include "win32/user.h"

namespace {

using namespace brisvo::display;

TEST(SdlKeys, KeysMapToVirtualKeyCodes) {
  // Each case gives an SDL keycode, its scancode and the expected virtual key; 0 means the key has
  // no mapping.
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int virtualKey;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_0, SDL_SCANCODE_0, '0'},
      {SDLK_9, SDL_SCANCODE_9, '9'},
      {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
      {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
      {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
      {SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, VK_ADD},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
      {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
      // A non-Latin layout: the key where A is still counts as A.
      {0x0444, SDL_SCANCODE_A, 'A'},
      {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0},
  };
  // The keycode is printed when a case fails, to tell the cases apart.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scancode), c.virtualKey) << c.key;
}

TEST(SdlKeys, ModifiersAndControlCharacters) {
  EXPECT_EQ(ModifiersFromSdl(KMOD_LSHIFT), static_cast<std::uint32_t>(kShift));
  // Left and right modifiers map to the same flag, and several flags combine.
  EXPECT_EQ(ModifiersFromSdl(KMOD_RCTRL | KMOD_LALT), static_cast<std::uint32_t>(kControl | kAlt));
  // Lock states carry no modifier flag.
  EXPECT_EQ(ModifiersFromSdl(KMOD_NUM | KMOD_CAPS), 0u);
  EXPECT_EQ(ControlCharacterForKey(VK_RETURN, 0), '\r');
  // Shift does not stop Escape from giving its character.
  EXPECT_EQ(ControlCharacterForKey(VK_ESCAPE, kShift), '\x1b');
  EXPECT_EQ(ControlCharacterForKey(VK_BACK, 0), '\b');
  EXPECT_EQ(ControlCharacterForKey(VK_TAB, 0), '\t');
  // With Alt held, Return yields no control character.
  EXPECT_EQ(ControlCharacterForKey(VK_RETURN, kAlt), 0);
  EXPECT_EQ(ControlCharacterForKey('A', 0), 0);  // letters come as text input
}

TEST(TextEncoding, Latin1AndUtf8RoundTrip) {
  const std::string latin1 = "Brisvo Viewer - caf\xe9 \xa9";
  const std::string utf8 = Utf8FromLatin1(latin1);
  // Each Latin-1 byte from 0x80 up becomes two UTF-8 bytes, 0xE9 giving C3 A9 and 0xA9 giving C2
  // A9, while ASCII stays as is.
  EXPECT_EQ(utf8, "Brisvo Viewer - caf\xc3\xa9 \xc2\xa9");
  EXPECT_EQ(Latin1FromUtf8(utf8), latin1);
}

TEST(TextEncoding, CharactersBeyondLatin1AndBrokenSequencesAreLeftOut) {
  // Characters that cannot be Latin-1 are dropped whole, and their neighbours are kept.
  EXPECT_EQ(Latin1FromUtf8("a\xe2\x82\xac" "b"), "ab");           // euro sign
  EXPECT_EQ(Latin1FromUtf8("a\xf0\x9f\x98\x80" "b"), "ab");       // emoji
  EXPECT_EQ(Latin1FromUtf8("a\xc3"), "a");                        // cut short
  EXPECT_EQ(Latin1FromUtf8("a\x80z"), "az");                      // stray continuation byte
  // A lead byte with no continuation after it is dropped, and the next byte is read on its own.
  EXPECT_EQ(Latin1FromUtf8("\xc3(x"), "(x");                      // lead byte without continuation
  // An overlong form is refused rather than decoded, so nothing remains.
  EXPECT_EQ(Latin1FromUtf8("\xc1\x81"), "");                      // overlong 'A'
}

}  // namespace
