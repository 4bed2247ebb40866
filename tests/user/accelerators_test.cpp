/*
 * Tests TranslateAcceleratorA against the fixture's accelerator table on its frame window. Type
 * sends real key sequences through the headless screen and the program's loop, while Offer hands a
 * single message straight to the call. Each test checks which WM_COMMAND messages reached the
 * frame, what the translation returned, and, in some tests, whether the translated key itself
 * still reached a window.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "menu_fixture.h"
#include "user/menu.h"

namespace {

using namespace menu_fixture;
using brisvo::display::kAlt;
using brisvo::display::kControl;
using brisvo::display::kShift;

class Accelerators : public MenuWindowTest {
 protected:
  // Types `key` with the modifier keys of `modifiers` held, as a keyboard does (modifiers
  // down, the key down and up, modifiers up), runs the loop, and returns what
  // TranslateAcceleratorA returned for the key's press (-1 when it never saw it).
  int Type(std::uint32_t modifiers, int key) {
    // held grows one bit at a time, so each modifier's press carries the modifiers already down.
    // For Ctrl+Alt, Shift is skipped, Ctrl goes down with kControl, and Alt goes down with
    // kControl | kAlt.
    std::uint32_t held = 0;
    for (auto [bit, vk] : kModifierKeys)
      if (modifiers & bit) screen->KeyDown(vk, held |= bit);
    screen->PressKey(key, held);
    // The modifiers are released in the same order, and each KeyUp carries what is still held
    // after it. For Ctrl+Alt, Ctrl goes up with kAlt and Alt goes up with 0.
    for (auto [bit, vk] : kModifierKeys)
      if (modifiers & bit) screen->KeyUp(vk, held &= ~bit);
    // Cleared after the typing and before the Pump, so only the offers made while this key's
    // messages are handled are searched.
    offered.clear();
    Pump();
    // With Alt held the press arrives as WM_SYSKEYDOWN, so both kinds of key-down message are
    // accepted.
    for (const Offered& o : offered)
      if ((o.message == WM_KEYDOWN || o.message == WM_SYSKEYDOWN) && o.wParam == static_cast<WPARAM>(key))
        return o.result;
    return -1;
  }

  // Offers one message of the program's making; character entries need no held keys.
  int Offer(UINT message, WPARAM key) {
    // The fields are window, message, wParam, lParam, time and point, so the message has no time
    // and a point of 0,0.
    MSG msg{frame, message, key, 0, 0, POINT{0, 0}};
    return TranslateAcceleratorA(frame, accelerators, &msg);
  }

  // Also sets the order of the presses: Shift, then Ctrl, then Alt.
  static constexpr std::pair<std::uint32_t, int> kModifierKeys[] = {
      {kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}};
};

struct KeyCase {
  const char* name;
  std::uint32_t modifiers;
  WPARAM key;
  UINT command;  // 0: no entry matches
};

TEST_F(Accelerators, AKeyMatchesOnlyWithExactlyItsModifiers) {
  // Only the exact set of modifiers matches: an extra or a missing modifier gives 0. The F1 entry
  // that carries the end mark still matches, and Z, beyond it, gives 0.
  const KeyCase cases[] = {
      {"Ctrl+S", kControl, 'S', 40004},
      {"Alt+S", kAlt, 'S', 40032},
      {"Shift+S", kShift, 'S', 40023},
      {"S", 0, 'S', 0},
      {"Shift+Ctrl+S", kShift | kControl, 'S', 0},
      {"Ctrl+Alt+S", kControl | kAlt, 'S', 0},
      {"F", 0, 'F', 40051},
      {"Ctrl+F", kControl, 'F', 0},
      {"Shift+F", kShift, 'F', 0},
      {"Ctrl+O", kControl, 'O', 40001},
      {"O", 0, 'O', 0},
      {"Left", 0, VK_LEFT, 40013},
      {"Shift+Left", kShift, VK_LEFT, 0},
      {"F1 (the entry with the end mark)", 0, VK_F1, 40024},
      {"Z (after the end mark)", 0, 'Z', 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so Commands shows only what this key sent.
    Log().clear();
    const int result = Type(c.modifiers, static_cast<int>(c.key));
    const auto commands = Commands();
    if (c.command == 0) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(commands.empty());
      continue;
    }
    EXPECT_NE(result, 0);
    ASSERT_EQ(commands.size(), 1u);
    // MAKEWPARAM puts the command id in the low word and 1 in the high word.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1)) << "high word 1: from an accelerator";
    EXPECT_EQ(commands[0].lParam, 0);
  }
}

TEST_F(Accelerators, OnlyKeyPressesAreTranslated) {
  // Ctrl is held through all four offers. Only the WM_KEYDOWN offer matches, and the single
  // command after the pump shows that the three refused offers sent nothing.
  screen->KeyDown(VK_CONTROL, kControl);
  Pump();
  EXPECT_EQ(Offer(WM_KEYUP, 'S'), 0);
  EXPECT_EQ(Offer(WM_CHAR, 'S'), 0);
  EXPECT_EQ(Offer(WM_COMMAND, 'S'), 0);
  EXPECT_NE(Offer(WM_KEYDOWN, 'S'), 0) << "while the same key press is translated";
  screen->KeyUp(VK_CONTROL, 0);
  Pump();
  ASSERT_EQ(Commands().size(), 1u);
}

TEST_F(Accelerators, CharacterEntriesMatchTheTypedCharacter) {
  // The entry is for the character 'q' without Alt, so the capital letter, the system character
  // and a key press of 'q' all fail to match.
  EXPECT_EQ(Offer(WM_CHAR, 'Q'), 0);
  EXPECT_EQ(Offer(WM_SYSCHAR, 'q'), 0) << "the entry has no Alt";
  EXPECT_EQ(Offer(WM_KEYDOWN, 'q'), 0);
  EXPECT_TRUE(Commands().empty());
  // Typing q: the key press matches nothing, the character it types does.
  EXPECT_EQ(Type(0, 'Q'), 0);
  // The unshifted Q key types 'q', and that WM_CHAR sends command 40099 even though the key press
  // itself returned 0.
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40099, 1));
  EXPECT_EQ(Type(kShift, 'Q'), 0);
  EXPECT_EQ(Commands().size(), 1u) << "Shift+Q types Q";
}

TEST_F(Accelerators, AGreyedItemsKeyIsConsumedAndSendsNothing) {
  // Greys the menu items of the Ctrl+S and Alt+A entries, one of them in a submenu.
  EnableMenuItem(menu, 40004, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu, 40016, MF_BYCOMMAND | MF_GRAYED);  // inside Image > Zoom
  // A positive result means the key was taken, yet no command follows while the item is greyed.
  EXPECT_GT(Type(kControl, 'S'), 0);
  EXPECT_GT(Type(kAlt, 'A'), 0);
  EXPECT_TRUE(Commands().empty());
  for (const Received& r : Log()) {
    EXPECT_FALSE(r.message == WM_KEYDOWN && r.wParam == 'S') << "consumed";
  }
  // Alt+A does not fall through to menu keyboard handling.
  EXPECT_EQ(brisvo::user::CurrentMenuTracking().window, nullptr) << "Alt+A opens no menu either";

  // Once the item is enabled again, the same key sends its command.
  EnableMenuItem(menu, 40004, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_GT(Type(kControl, 'S'), 0);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(40004, 1));
}

TEST_F(Accelerators, AKeyWithNoMenuItemIsSent) {
  // The Shift+S entry's command has no menu item, so greying 40004 leaves that entry free to send.
  EnableMenuItem(menu, 40004, MF_BYCOMMAND | MF_GRAYED);  // the other S entries stay
  EXPECT_GT(Type(kShift, 'S'), 0);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(40023, 1));
}

// Sends the keys through the program's own loop with no Offer, so the loop itself must translate
// them.
TEST_F(Accelerators, TheWholeLoopSendsTheCommandOnceAndTheKeyNotAtAll) {
  screen->KeyDown(VK_CONTROL, kControl);
  screen->PressKey('X', kControl);
  screen->KeyUp(VK_CONTROL, 0);
  Pump();
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40007, 1));
  // No WM_KEYDOWN for X reaches any logged window, because the translated press is not dispatched.
  for (const Received& r : Log()) {
    if (r.message == WM_KEYDOWN) {
      EXPECT_NE(r.wParam, static_cast<WPARAM>('X'));
    }
  }
}

TEST_F(Accelerators, BadArgumentsTranslateNothing) {
  // The same message is tried with each argument bad in turn; each case gives 0 and sends no
  // command.
  MSG msg{frame, WM_KEYDOWN, 'F', 0, 0, POINT{0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(frame, nullptr, &msg), 0);
  EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, nullptr), 0);
  EXPECT_EQ(TranslateAcceleratorA(nullptr, accelerators, &msg), 0);
  // A menu handle used as an accelerator table is refused.
  EXPECT_EQ(TranslateAcceleratorA(frame, reinterpret_cast<HACCEL>(menu), &msg), 0) << "a menu is no table";
  EXPECT_TRUE(Commands().empty());
  // LoadAcceleratorsA returns null for an id with no resource, for a null instance, and for a name
  // not in the resources.
  EXPECT_EQ(LoadAcceleratorsA(Instance(), Name(999)), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, Name(kAcceleratorsId)), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(Instance(), "KEYS"), nullptr);
}

TEST_F(Accelerators, MessagesForOtherWindowsStillReachTheTargetWindow) {
  // The loop offers every message; the command goes to the window named in the call.
  MSG msg{nullptr, WM_KEYDOWN, 'F', 0, 0, POINT{0, 0}};
  // The message names no window, yet the command still goes to frame, the window given in the
  // call.
  EXPECT_NE(TranslateAcceleratorA(frame, accelerators, &msg), 0);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(40051, 1));
}

}  // namespace
