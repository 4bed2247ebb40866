/*
 * Tests input injected into the headless display: clicks, drags, pointer capture, double clicks
 * and key presses. It checks which window receives them and in what coordinates, the
 * key-to-character tables both ways, queued close and resize requests, and cursor state. Each test
 * gets a freshly reset display from the fixture, injects input, then reads back every queued event
 * with Drain. Event order and counts are part of what is checked, since one injected action
 * usually queues several events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "display/headless/key_characters.h"
#include "win32/user.h"

namespace {

using brisvo::display::CharacterForKey;
using brisvo::display::Event;
using brisvo::display::HeadlessDisplay;
using brisvo::display::kAlt;
using brisvo::display::kControl;
using brisvo::display::KeyForCharacter;
using brisvo::display::kShift;
using brisvo::display::ResetHeadless;
using brisvo::display::TopLevelId;
using brisvo::display::TopLevelRequest;
using Type = brisvo::display::Event::Type;

class HeadlessInput : public ::testing::Test {
 protected:
  // New top-level windows stack above the existing ones, so the last window shown here is the
  // topmost.
  TopLevelId Show(RECT bounds) {
    TopLevelRequest request;
    request.bounds = bounds;
    const TopLevelId id = display.CreateTopLevel(request);
    display.SetVisible(id, true);
    return id;
  }

  // A zero timeout only polls, and the script tests show a poll neither runs an idle handler nor
  // advances time. Looping until it fails therefore empties the queue and nothing more.
  std::vector<Event> Drain() {
    std::vector<Event> events;
    Event event;
    while (display.WaitEvent(event, 0)) events.push_back(event);
    return events;
  }

  // The fixture is rebuilt for every test, so each test starts with a reset display and no windows
  // or events.
  HeadlessDisplay& display = ResetHeadless();
};

// The point 150,120 lies in both windows. The later one is on top and receives all three events in
// its own coordinates: 150−100 = 50 and 120−100 = 20.
TEST_F(HeadlessInput, ClickGoesToTheTopmostWindowInSurfaceCoordinates) {
  const TopLevelId below = Show({0, 0, 300, 300});
  const TopLevelId above = Show({100, 100, 200, 200});
  ASSERT_TRUE(display.Click(150, 120));
  const auto events = Drain();
  ASSERT_EQ(events.size(), 3u);
  const Type expected[] = {Type::MouseMove, Type::MouseDown, Type::MouseUp};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].type, expected[i]) << i;
    EXPECT_EQ(events[i].window, above) << i;
    EXPECT_EQ(events[i].x, 50) << i;
    EXPECT_EQ(events[i].y, 20) << i;
  }
  EXPECT_EQ(events[1].button, 1);
  EXPECT_EQ(events[1].clicks, 1);
  EXPECT_EQ(events[1].buttons, static_cast<std::uint32_t>(MK_LBUTTON));
  // The buttons mask reports the state after the event, so the release shows no button held.
  EXPECT_EQ(events[2].buttons, 0u);

  // The third argument selects button 3. The point 50,250 lies outside the upper window's 100–200
  // range, so the lower window at origin 0,0 gets it with unchanged coordinates.
  ASSERT_TRUE(display.Click(50, 250, 3));
  const auto right = Drain();
  ASSERT_EQ(right.size(), 3u);
  EXPECT_EQ(right[1].window, below);
  EXPECT_EQ(right[1].button, 3);
  EXPECT_EQ(right[1].x, 50);
  EXPECT_EQ(right[1].y, 250);
  EXPECT_EQ(display.PointerPosition().x, 50);
  EXPECT_EQ(display.PointerPosition().y, 250);
}

TEST_F(HeadlessInput, ClickWhereNoWindowIsShownDeliversNothing) {
  // This window is created but never shown, so a click over it has nowhere to go.
  const TopLevelId hidden = display.CreateTopLevel(TopLevelRequest{RECT{0, 0, 100, 100}, "", true, true, 0, false});
  (void)hidden;
  Show({200, 200, 300, 300});
  EXPECT_FALSE(display.Click(50, 50));
  EXPECT_FALSE(display.Click(300, 300));  // right and bottom edges are outside
  // A refused click queues nothing at all, not even the pointer move.
  EXPECT_EQ(display.PendingEvents(), 0u);
}

TEST_F(HeadlessInput, DragKeepsGoingToThePressedWindowOutsideIt) {
  const TopLevelId view = Show({0, 0, 100, 100});
  // Pressing inside the window ties the following move and release to it, even at 150,160, which
  // is outside its 0–100 bounds.
  ASSERT_TRUE(display.MouseDown(10, 10));
  ASSERT_TRUE(display.MouseMove(150, 160));
  ASSERT_TRUE(display.MouseUp(150, 160));
  // After the release the grab ends, so a move over empty desktop is refused.
  EXPECT_FALSE(display.MouseMove(150, 160));  // released: nothing there
  const auto events = Drain();
  ASSERT_EQ(events.size(), 4u);  // Move (to the press point), Down, Move, Up
  EXPECT_EQ(events[0].type, Type::MouseMove);
  EXPECT_EQ(events[1].type, Type::MouseDown);
  EXPECT_EQ(events[2].type, Type::MouseMove);
  EXPECT_EQ(events[2].window, view);
  EXPECT_EQ(events[2].x, 150);
  EXPECT_EQ(events[2].buttons, static_cast<std::uint32_t>(MK_LBUTTON));
  EXPECT_EQ(events[3].type, Type::MouseUp);
  EXPECT_EQ(events[3].window, view);
}

// With capture on, a move outside the window is still delivered, with negative window coordinates:
// 5−10 = −5.
TEST_F(HeadlessInput, CapturedPointerReportsMovesOutsideTheWindow) {
  const TopLevelId view = Show({10, 10, 60, 60});
  ASSERT_TRUE(display.MouseMove(20, 20));
  display.CapturePointer(true);
  EXPECT_TRUE(display.PointerCaptured());
  ASSERT_TRUE(display.MouseMove(5, 5));
  display.CapturePointer(false);
  // Releasing capture returns to normal hit testing, so the same point outside is refused again.
  EXPECT_FALSE(display.MouseMove(5, 5));
  const auto events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].window, view);
  EXPECT_EQ(events[1].x, -5);
  EXPECT_EQ(events[1].y, -5);
}

// Five events: a move, a press with clicks 1, a release, a press with clicks 2, and a release.
TEST_F(HeadlessInput, DoubleClickReportsTheSecondPressAsADoubleClick) {
  Show({0, 0, 100, 100});
  ASSERT_TRUE(display.DoubleClick(40, 40));
  const auto events = Drain();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].type, Type::MouseDown);
  EXPECT_EQ(events[1].clicks, 1);
  EXPECT_EQ(events[3].type, Type::MouseDown);
  EXPECT_EQ(events[3].clicks, 2);
  EXPECT_EQ(events[4].type, Type::MouseUp);
}

// Seven events in all. Shift+A gives down, character and up. Ctrl+C and F1 give only down and up,
// since neither produces a character.
TEST_F(HeadlessInput, PressKeySendsDownCharacterUpToTheFocusedWindow) {
  Show({0, 0, 10, 10});
  const TopLevelId focused = Show({0, 0, 10, 10});
  display.Raise(focused);
  display.PressKey('A', kShift);
  display.PressKey('C', kControl);
  display.PressKey(VK_F1);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].type, Type::KeyDown);
  EXPECT_EQ(events[0].virtualKey, 'A');
  EXPECT_EQ(events[0].modifiers, static_cast<std::uint32_t>(kShift));
  EXPECT_EQ(events[0].window, focused);
  EXPECT_EQ(events[1].type, Type::Character);
  EXPECT_EQ(events[1].character, 'A');
  EXPECT_EQ(events[2].type, Type::KeyUp);
  EXPECT_EQ(events[2].virtualKey, 'A');
  // Ctrl+C: no character.
  EXPECT_EQ(events[3].type, Type::KeyDown);
  EXPECT_EQ(events[3].modifiers, static_cast<std::uint32_t>(kControl));
  EXPECT_EQ(events[4].type, Type::KeyUp);
  // F1 types nothing.
  EXPECT_EQ(events[5].type, Type::KeyDown);
  EXPECT_EQ(events[5].virtualKey, VK_F1);
  EXPECT_EQ(events[6].type, Type::KeyUp);
}

TEST_F(HeadlessInput, WithoutARaisedWindowKeysGoToTheTopmostShownWindow) {
  Show({0, 0, 10, 10});
  const TopLevelId top = Show({0, 0, 10, 10});
  const TopLevelId hidden = display.CreateTopLevel(TopLevelRequest{RECT{0, 0, 10, 10}, "", true, true, 0, false});
  display.PressKey('Q');
  // Raise on a hidden window does not take the keys, so 'W' still goes to the topmost shown
  // window.
  display.Raise(hidden);  // a hidden window cannot take the keys
  display.PressKey('W');
  for (const Event& event : Drain()) EXPECT_EQ(event.window, top);
}

TEST(KeyCharacters, KeysTypeTheirCharacters) {
  // Letters come out lower case unless Shift is held. Control or Alt suppresses the character, and
  // keys that type nothing return 0.
  struct Case {
    int key;
    std::uint32_t modifiers;
    char typed;
  } cases[] = {
      {'A', 0, 'a'},          {'Z', kShift, 'Z'},       {'5', 0, '5'},         {'1', kShift, '!'},
      {VK_SPACE, 0, ' '},     {VK_RETURN, 0, '\r'},     {VK_ESCAPE, 0, 0x1b},  {VK_TAB, 0, '\t'},
      {VK_BACK, 0, 8},        {VK_ADD, 0, '+'},         {VK_SUBTRACT, 0, '-'}, {VK_NUMPAD0 + 7, 0, '7'},
      {0xBE, 0, '.'},         {0xBF, 0, '/'},           {0xBD, kShift, '_'},   {'A', kControl, 0},
      {'A', kAlt, 0},         {VK_RETURN, kControl, 0}, {VK_DELETE, 0, 0},     {VK_LEFT, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterForKey(c.key, c.modifiers), c.typed) << c.key;
}

TEST(KeyCharacters, EveryPrintableCharacterRoundTrips) {
  // Covers every printable ASCII character, from space up to and including '~'. Each one must map
  // to a key and, with Shift applied when the key needs it, back to the same character.
  for (int c = 0x20; c < 0x7f; ++c) {
    const auto stroke = KeyForCharacter(static_cast<char>(c));
    ASSERT_NE(stroke.virtualKey, 0) << c;
    EXPECT_EQ(CharacterForKey(stroke.virtualKey, stroke.shift ? std::uint32_t{kShift} : 0u), static_cast<char>(c)) << c;
  }
  // A character outside that range has no key, which KeyForCharacter reports as virtual key 0.
  EXPECT_EQ(KeyForCharacter('\xe9').virtualKey, 0);
}

TEST_F(HeadlessInput, TypeTextTypesEachCharacter) {
  const TopLevelId id = Show({0, 0, 10, 10});
  display.Raise(id);
  // Twenty characters, the last being an accented letter that has no key.
  const std::string text = "/tmp/My_File-2.bmp\r\xe9";
  display.TypeText(text);
  std::string typed;
  int keyDowns = 0;
  for (const Event& event : Drain()) {
    if (event.type == Type::Character) typed += event.character;
    if (event.type == Type::KeyDown) ++keyDowns;
  }
  EXPECT_EQ(typed, text);
  // Every character arrives as a Character event, including the accented one, but that last one
  // comes without a key down. So 20 characters give 19 key downs.
  EXPECT_EQ(keyDowns, static_cast<int>(text.size()) - 1);  // the accented letter has no key
}

// Both requests are queued in call order. The resize keeps the top-left corner and sets the new
// size: right = 10 + 300 = 310 and bottom = 20 + 200 = 220.
TEST_F(HeadlessInput, RequestCloseAndResizeAreQueuedForTheWindow) {
  const TopLevelId id = Show({10, 20, 110, 120});
  display.RequestClose(id);
  display.ResizeWindow(id, 300, 200);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, Type::CloseRequest);
  EXPECT_EQ(events[0].window, id);
  EXPECT_EQ(events[1].type, Type::Resized);
  EXPECT_EQ(events[1].width, 300);
  EXPECT_EQ(events[1].height, 200);
  const RECT bounds = display.Find(id)->bounds;
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.right, 310);
  EXPECT_EQ(bounds.bottom, 220);
}

TEST_F(HeadlessInput, DestroyingAWindowDropsItsQueuedInput) {
  const TopLevelId gone = Show({0, 0, 100, 100});
  const TopLevelId stays = Show({200, 0, 300, 100});
  display.Click(50, 50);
  display.Click(250, 50);
  // Events already queued for a destroyed window are removed, so only the other window's click
  // remains.
  display.DestroyTopLevel(gone);
  for (const Event& event : Drain()) EXPECT_EQ(event.window, stays);
}

TEST_F(HeadlessInput, CursorStateIsReadable) {
  // A new display starts with the arrow cursor. Hiding the cursor keeps the shape that was set.
  EXPECT_EQ(display.CurrentCursor(), brisvo::display::CursorShape::Arrow);
  display.SetCursor(brisvo::display::CursorShape::Wait);
  display.ShowCursor(false);
  EXPECT_EQ(display.CurrentCursor(), brisvo::display::CursorShape::Wait);
  EXPECT_FALSE(display.CursorVisible());
}

}  // namespace
