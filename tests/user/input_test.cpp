// Input routing: mouse messages and their coordinates, capture, keys and characters,
// focus, activation, disabled windows and the cursor.
#include "user_fixture.h"

namespace brisvo::user::testing {
namespace {

using InputTest = UserTest;

// Captures the mouse on a press and lets it go on the release, as a drag does.
LRESULT CALLBACK Dragging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Each message is logged before any capture or cursor change, so a test sees the press and
  // release in the order they arrived.
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_LBUTTONDOWN) {
    // Capture keeps later moves and the release going to this view even once the pointer leaves
    // it; the large-number test depends on it.
    SetCapture(window);
    SetCursor(LoadCursorA(nullptr, IDC_CROSS));
  }
  if (message == WM_LBUTTONUP) {
    // Releasing here is what leaves GetCapture() null after a click or drag, as the large-number
    // test checks.
    ReleaseCapture();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class MouseInput : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTestClass("MouseFrame", LoggingProcedure, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RegisterTestClass("MouseView", Dragging, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A popup without border has its client origin at the window origin, so screen (100, 100) is
    // frame client (0, 0).
    frame = CreateWindowExA(0, "MouseFrame", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    // The child's client origin is screen (100, 133): a click at (110, 150) lands at view client
    // (10, 17).
    view = CreateWindowExA(0, "MouseView", "", WS_CHILD | WS_VISIBLE, 0, 33, 300, 150, frame, nullptr, nullptr,
                           nullptr);
    Pump();
    // Creation and show messages are dropped, so each test sees only the messages its own input
    // produced.
    Log().clear();
  }
  HWND frame = nullptr;
  HWND view = nullptr;
};

TEST_F(MouseInput, ButtonMessagesCarryClientCoordinatesOfTheWindowUnderThePointer) {
  Screen().Click(110, 150);  // the view: client (10, 17)
  Screen().Click(120, 110);  // the frame above the view: client (20, 10)
  Pump();
  const auto downs = Logged(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].window, view);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(10, 17));
  // During the press the button flag is set in wParam; at the release the flag is clear.
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(downs[1].window, frame);
  EXPECT_EQ(downs[1].lParam, MAKELPARAM(20, 10));
  const auto ups = Logged(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[0].window, view);
  EXPECT_EQ(ups[0].wParam & MK_LBUTTON, 0u);
}

TEST_F(MouseInput, ACapturedPointerLeftOfOrAboveTheClientReadsAsALargeNumber) {
  Screen().MouseDown(150, 150);
  Screen().MouseMove(90, 95);  // 60 left of and 88 above the view's client area
  Screen().MouseUp(90, 95);
  Pump();
  const auto moves = Logged(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  const LoggedMessage& outside = moves.back();
  EXPECT_EQ(outside.window, view);
  // View client x is 90 - 100 = -10, which as an unsigned 16-bit word reads 65526, that is 65536 -
  // 10; y is 95 - 133 = -38.
  EXPECT_EQ(LOWORD(outside.lParam), 65536 - 10);
  EXPECT_EQ(HIWORD(outside.lParam), 65536 - 38);
  // Reading the word as a signed short gives the true offset back.
  EXPECT_EQ(static_cast<short>(LOWORD(outside.lParam)), -10);
  // The release is outside the view, yet it still reaches the view because the capture was held.
  ASSERT_EQ(Logged(WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(Logged(WM_LBUTTONUP)[0].window, view);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Screen().PointerCaptured());
}

TEST_F(MouseInput, CursorSetDuringACaptureStaysUntilThePointerMovesFreeAgain) {
  Screen().MouseDown(150, 150);
  Screen().MouseMove(160, 160);
  Pump();
  // The cross set on the press is still shown after a move, while the capture is held.
  EXPECT_EQ(Screen().CurrentCursor(), display::CursorShape::Cross);
  EXPECT_TRUE(Screen().PointerCaptured());
  Screen().MouseUp(160, 160);
  // This move comes after the capture is gone, so the window under the pointer gets WM_SETCURSOR
  // and the shape reads Arrow again.
  Screen().MouseMove(170, 170);
  Pump();
  EXPECT_EQ(Screen().CurrentCursor(), display::CursorShape::Arrow);
  EXPECT_FALSE(Logged(WM_SETCURSOR).empty());
  // ShowCursor returns the new display count, starting from 0: -1 hides the cursor, and going back
  // to 0 shows it.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(Screen().CursorVisible());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(Screen().CursorVisible());
}

TEST_F(MouseInput, ADisabledChildPassesThePointerToItsParent) {
  EnableWindow(view, FALSE);
  Screen().Click(110, 150);
  Pump();
  const auto downs = Logged(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, frame);
  // The frame sees the point in its own client space: (110 - 100, 150 - 100) gives (10, 50).
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(10, 50));
}

TEST_F(MouseInput, ADisabledTopLevelWindowGetsNoInput) {
  SetFocus(view);
  EnableWindow(frame, FALSE);
  EXPECT_FALSE(IsWindowEnabled(frame));
  Log().clear();
  Screen().Click(110, 150);
  // The view holds the focus, but its top-level is disabled, so the key is dropped too.
  Screen().PressKey('A');
  Pump();
  EXPECT_TRUE(Logged(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(Logged(WM_KEYDOWN).empty());
  EXPECT_TRUE(Logged(WM_CHAR).empty());
  EnableWindow(frame, TRUE);
  Screen().Click(110, 150);
  Pump();
  EXPECT_EQ(Logged(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(MouseInput, ClickingATopLevelWindowActivatesAndRaisesIt) {
  HWND other = CreateWindowExA(0, "MouseFrame", "", WS_POPUP | WS_VISIBLE, 600, 100, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  Pump();
  // The window created last becomes the active one.
  EXPECT_EQ(GetActiveWindow(), other);
  Log().clear();
  Screen().Click(120, 110);
  Pump();
  EXPECT_EQ(GetActiveWindow(), frame);
  // After the raise, the clicked frame is the last entry of the display's top-level list.
  EXPECT_EQ(Screen().TopLevels().back().id, DisplayId(frame));
  ASSERT_GE(Logged(WM_ACTIVATE).size(), 2u);
  EXPECT_EQ(Logged(WM_ACTIVATE)[0].window, other);
  // The window losing activation is told first, with a low word of 0, which is WA_INACTIVE.
  EXPECT_EQ(LOWORD(Logged(WM_ACTIVATE)[0].wParam), 0);
  EXPECT_EQ(Logged(WM_ACTIVATE)[1].window, frame);
  EXPECT_EQ(GetFocus(), frame);  // DefWindowProcA gave the activated window the focus
}

TEST_F(MouseInput, FocusMovesWithKillAndSetFocus) {
  SetFocus(frame);
  Log().clear();
  // SetFocus returns the window that held the focus before.
  EXPECT_EQ(SetFocus(view), frame);
  EXPECT_EQ(GetFocus(), view);
  ASSERT_EQ(Logged(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(Logged(WM_KILLFOCUS)[0].window, frame);
  // WM_KILLFOCUS names in wParam the window that gains the focus.
  EXPECT_EQ(Logged(WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(view));
  ASSERT_EQ(Logged(WM_SETFOCUS).size(), 1u);
  EXPECT_EQ(Logged(WM_SETFOCUS)[0].window, view);
  DestroyWindow(view);
  // Destroying the window that has the focus leaves no focus at all.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MouseInput, KeysGoToTheFocusAndTranslateMessagePostsTheCharacter) {
  SetFocus(view);
  Log().clear();
  Screen().PressKey('A', display::kShift);
  Pump();
  const auto downs = Logged(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, view);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('A'));
  // Bit 30 is the previous key state; it is clear on the first press.
  EXPECT_EQ(downs[0].lParam & (1 << 30), 0);
  const auto chars = Logged(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  // The shift modifier makes TranslateMessage post the upper-case character.
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('A'));
  const auto ups = Logged(WM_KEYUP);
  ASSERT_EQ(ups.size(), 1u);
  // On the key-up, bit 30 (previously down) and bit 31 (transition) are both set.
  EXPECT_NE(ups[0].lParam & (1 << 30), 0);
  EXPECT_NE(ups[0].lParam & static_cast<LPARAM>(1u << 31), 0);
}

TEST_F(MouseInput, AltKeysAreSystemKeysAndGetKeyStateFollowsTheModifiers) {
  SetFocus(view);
  Log().clear();
  Screen().KeyDown('S', display::kAlt);
  MSG msg;
  // GetMessageA alone, with no dispatch, is enough for GetKeyState to reflect this key.
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('S'));
  // Bit 29, the context code, is set because Alt is held.
  EXPECT_NE(msg.lParam & (1 << 29), 0);
  // GetKeyState is negative while a key is down.
  EXPECT_LT(GetKeyState(VK_MENU), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState('S'), 0);
  Screen().KeyUp('S', 0);
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  // Alt is no longer part of the modifiers, so the release arrives as a plain WM_KEYUP.
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYUP));
  EXPECT_GE(GetKeyState('S'), 0);
  EXPECT_GE(GetKeyState(VK_MENU), 0);
}

TEST_F(MouseInput, AKeyTakenWithoutTranslationTypesNothing) {
  SetFocus(view);
  Log().clear();
  Screen().PressKey('N', display::kShift);
  MSG msg;
  // An accelerator consumes the key-down: no TranslateMessage, no dispatch.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Only TranslateMessage would have produced WM_CHAR from this key-down, so skipping it leaves
    // no character.
    if (msg.message == WM_KEYDOWN) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_TRUE(Logged(WM_CHAR).empty());
  EXPECT_EQ(Logged(WM_KEYUP).size(), 1u);
}

TEST_F(MouseInput, WithoutAFocusKeysGoToTheActiveWindow) {
  SetFocus(nullptr);
  Screen().PressKey(VK_RIGHT);
  Pump();
  const auto downs = Logged(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // With no focus, the key goes to the active window, which is the frame.
  EXPECT_EQ(downs[0].window, frame);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(VK_RIGHT));
}

}  // namespace
}  // namespace brisvo::user::testing
