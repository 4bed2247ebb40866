// ResetWindowManager: after it no window, class, timer, capture, focus, key, menu, tracking
// or queued message of the run before is left, and the next window starts as the first did.
#include <gtest/gtest.h>

#include "display/headless/headless_display.h"
#include "gdi/objects.h"
#include "menu_fixture.h"
#include "support/platform_reset.h"
#include "user/menu.h"
#include "user/timers.h"
#include "user/window.h"
#include "user/window_manager.h"

namespace {

using namespace menu_fixture;
using brisvo::user::CurrentMenuTracking;
using brisvo::user::MillisecondsToNextTimer;
using brisvo::user::ResetWindowManager;
using brisvo::user::ScrollBarTrackingActive;
using brisvo::user::TopLevelWindows;

// The probe's timer id; the reset must kill the timer that the test sets with it.
constexpr UINT kProbeTimer = 7;

// Counts WM_DESTROY received by ProbeProcedure windows; SetUp zeroes it for each test.
int& Destroyed() {
  static int count = 0;
  return count;
}

LRESULT CALLBACK ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) ++Destroyed();
  // Only WM_VSCROLL is logged, so the last test can count scroll requests.
  if (message == WM_VSCROLL) Log().Record(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

ATOM RegisterProbeClass() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ProbeProcedure;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "ResetProbe";
  return RegisterClassA(&windowClass);
}

// A shown popup with a vertical bar at x 284..299, y 100..499 (arrows 16 pixels long).
HWND ScrolledProbe() {
  const HWND window = CreateWindowExA(0, "ResetProbe", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 200, 400,
                                      nullptr, nullptr, nullptr, nullptr);
  // Range 0..1000, page 400, position 500: the thumb is mid-range, so the down arrow still has
  // room to scroll.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 400, 500, 0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
  return window;
}

// A WM_CHAR message carrying the character in wParam, as TranslateAcceleratorA reads it.
MSG CharMessage(HWND window, char c) {
  MSG msg{};
  msg.hwnd = window;
  msg.message = WM_CHAR;
  msg.wParam = static_cast<WPARAM>(c);
  return msg;
}

class WindowManagerReset : public MenuWindowTest {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    Destroyed() = 0;
  }
};

TEST_F(WindowManagerReset, LeavesNoWindowMenuTrackingCaptureFocusTimerOrMessage) {
  ASSERT_NE(RegisterProbeClass(), 0);
  const HWND probe = CreateWindowExA(0, "ResetProbe", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, nullptr,
                                     nullptr, nullptr);
  ASSERT_NE(probe, nullptr);
  // Shift is held on the display, so the reset must also clear the key state that GetKeyState
  // reports.
  screen->KeyDown(VK_SHIFT, brisvo::display::kShift);
  Pump();
  ASSERT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  // Alt, then Down, opens the first dropdown: one popup is open during menu tracking.
  TapAlt();
  Press(VK_DOWN);
  ASSERT_EQ(CurrentMenuTracking().openPopups, 1);
  const brisvo::display::TopLevelId dropdown = brisvo::user::MenuPopupDisplayId(0);
  ASSERT_TRUE(screen->Find(dropdown).has_value());
  SetFocus(probe);
  SetCapture(probe);
  ASSERT_NE(SetTimer(probe, kProbeTimer, 100, nullptr), 0u);
  const HDC leftOpen = GetDC(probe);  // never released
  ASSERT_NE(brisvo::gdi::FindDC(leftOpen), nullptr);
  const HMENU loose = LoadMenuA(Instance(), Name(kMenuId));  // on no window
  ASSERT_GT(GetMenuItemCount(loose), 0);
  PostMessageA(probe, WM_USER, 1, 2);
  PostQuitMessage(3);

  // A single call is meant to undo every piece of state built up above.
  ResetWindowManager();

  EXPECT_EQ(Destroyed(), 1);  // the windows went with their usual messages
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(probe));
  EXPECT_TRUE(TopLevelWindows().empty());
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  EXPECT_FALSE(screen->Find(dropdown).has_value());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);
  EXPECT_EQ(brisvo::gdi::FindDC(leftOpen), nullptr);
  EXPECT_EQ(GetMenuItemCount(loose), -1);
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // neither WM_USER nor WM_QUIT
}

TEST_F(WindowManagerReset, ForgetsTheApplicationsClassesAndAcceleratorsButKeepsTheBuiltIns) {
  ASSERT_NE(RegisterProbeClass(), 0);
  MSG q = CharMessage(frame, 'q');
  // Before the reset the accelerator table answers 'q'.
  ASSERT_EQ(TranslateAcceleratorA(frame, accelerators, &q), 1);  // the table's character entry

  ResetWindowManager();

  // Both the probe class and the fixture's frame class are gone, so creation fails.
  EXPECT_EQ(CreateWindowExA(0, "ResetProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExA(0, "MenuTestFrame", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_NE(RegisterProbeClass(), 0);  // the name is free again
  const HWND window = CreateWindowExA(0, "ResetProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // The built-in BUTTON class survives the reset.
  EXPECT_NE(CreateWindowExA(0, "BUTTON", "OK", WS_CHILD, 0, 0, 10, 10, window, nullptr, nullptr, nullptr), nullptr);
  MSG again = CharMessage(window, 'q');
  // The handle of the old table no longer translates, though the character matches the same entry.
  EXPECT_EQ(TranslateAcceleratorA(window, accelerators, &again), 0);  // the old table is gone
  const HACCEL reloaded = LoadAcceleratorsA(Instance(), Name(kAcceleratorsId));  // the module stays
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(TranslateAcceleratorA(window, reloaded, &again), 1);
}

TEST_F(WindowManagerReset, EndsAHeldScrollBarAndItsRepeatTimerAndTheNextPressStartsAfresh) {
  ASSERT_NE(RegisterProbeClass(), 0);
  const HWND held = ScrolledProbe();
  ASSERT_NE(held, nullptr);
  Pump();
  screen->MouseDown(290, 495);  // the down arrow, held
  Pump();
  ASSERT_TRUE(ScrollBarTrackingActive());
  // A non-negative wait means the held arrow's repeat timer is pending.
  ASSERT_GE(MillisecondsToNextTimer(nullptr), 0);  // the repeat timer waits

  ResetWindowManager();

  EXPECT_FALSE(ScrollBarTrackingActive());
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);
  EXPECT_EQ(GetCapture(), nullptr);

  // The button is released on the display after the reset, so the click below is a new press.
  screen->MouseUp(290, 495);  // the old press ends on the display
  ASSERT_NE(RegisterProbeClass(), 0);
  const HWND fresh = ScrolledProbe();
  ASSERT_NE(fresh, nullptr);
  Pump();
  // Cleared so only the click's WM_VSCROLL requests are counted.
  Log().clear();
  screen->Click(290, 495);
  Pump();
  const std::vector<Received> requests = Log().Of(WM_VSCROLL);
  ASSERT_EQ(requests.size(), 2u);  // one step, then the end: no tracking left over
  EXPECT_EQ(LOWORD(requests[0].wParam), SB_LINEDOWN);
  EXPECT_EQ(LOWORD(requests[1].wParam), SB_ENDSCROLL);
  EXPECT_FALSE(ScrollBarTrackingActive());
}

}  // namespace
