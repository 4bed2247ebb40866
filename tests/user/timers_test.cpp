/*
 * These tests drive window timers on a clock that moves only when the test calls Sleep, so the
 * remaining times can be checked exactly. SetTimer starts a period on a window, and
 * MillisecondsToNextTimer reports the wait until the nearest due timer, or -1 when there is none.
 * TakeDueTimer fills a WM_TIMER message for one due timer, and its second argument decides whether
 * the timer is taken or only looked at. A window filter limits both calls to that window's own
 * timers, and nullptr means any window.
 */
#include <gtest/gtest.h>

#include "user/timers.h"
#include "user/user_fixture.h"

namespace {

using namespace brisvo::user::testing;
using brisvo::user::MillisecondsToNextTimer;
using brisvo::user::TakeDueTimer;

// A framed window and a child of it, both able to hold timers.
class TimerTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(RegisterTestClass("TimerTestWindow", DefWindowProcA), 0);
    frame = CreateWindowExA(0, "TimerTestWindow", "Frame", WS_OVERLAPPEDWINDOW, 40, 30, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    child = CreateWindowExA(0, "TimerTestWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(child, nullptr);
  }
  HWND frame = nullptr;
  HWND child = nullptr;
};

TEST_F(TimerTest, ATimerComesDueAfterItsPeriodAndAgainEachPeriod) {
  // SetTimer returns the id it was given. The first message comes one whole period after the call.
  ASSERT_EQ(SetTimer(frame, 7, 250, nullptr), 7u);
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), 250);
  MSG msg;
  Sleep(249);
  // At 249 of 250 ms the timer is not yet due, and exactly 1 ms remains.
  EXPECT_FALSE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), 1);
  Sleep(1);
  ASSERT_TRUE(TakeDueTimer(nullptr, false, &msg));  // looking leaves it due
  ASSERT_TRUE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(msg.hwnd, frame);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.lParam, 0);
  EXPECT_FALSE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), 250);
  // Periods missed while busy give one message, not a burst.
  Sleep(1000);
  EXPECT_TRUE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_FALSE(TakeDueTimer(nullptr, true, &msg));
}

TEST_F(TimerTest, KillTimerStopsItAndSettingAgainRestartsIt) {
  SetTimer(frame, 1, 100, nullptr);
  Sleep(60);
  // Setting the same id again restarts its period from now. At 120 ms the timer is only 60 ms into
  // its new period, so it is not due.
  SetTimer(frame, 1, 100, nullptr);  // restarted from now
  Sleep(60);
  MSG msg;
  EXPECT_FALSE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(KillTimer(frame, 1), TRUE);
  // Killing a timer that is already gone returns FALSE.
  EXPECT_EQ(KillTimer(frame, 1), FALSE);
  Sleep(500);
  EXPECT_FALSE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);
}

TEST_F(TimerTest, TheLongestOverdueComesFirstAndFiltersAreHonoured) {
  SetTimer(frame, 1, 300, nullptr);
  SetTimer(child, 2, 100, nullptr);
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), 100);
  EXPECT_EQ(MillisecondsToNextTimer(child), 100);
  Sleep(400);
  MSG msg;
  // Both timers are due at 400 ms. The child's was due at 100, so it is 300 ms overdue against the
  // frame's 100, and it comes first.
  ASSERT_TRUE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(msg.hwnd, child);
  ASSERT_TRUE(TakeDueTimer(child, true, &msg) || TakeDueTimer(frame, true, &msg));
  KillTimer(child, 2);
  KillTimer(frame, 1);
  SetTimer(frame, 3, 50, nullptr);
  // A filter on the child does not reach timers set on its parent.
  EXPECT_EQ(MillisecondsToNextTimer(child), -1);  // a parent's timer is not the child's
  Sleep(50);
  EXPECT_FALSE(TakeDueTimer(child, true, &msg));
  EXPECT_TRUE(TakeDueTimer(frame, true, &msg));
}

TEST_F(TimerTest, TimersGoWithTheirWindow) {
  SetTimer(child, 1, 10, nullptr);
  // Destroying the window drops its timer, so nothing comes due later.
  DestroyWindow(child);
  Sleep(20);
  MSG msg;
  EXPECT_FALSE(TakeDueTimer(nullptr, true, &msg));
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);
}

void CALLBACK Procedure(HWND, UINT, UINT_PTR, DWORD) {}

TEST_F(TimerTest, TimersNeedAWindowAndNoProcedure) {
  // Setting a timer with no window, or with a callback procedure, fails with 0 and schedules
  // nothing.
  EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
  EXPECT_EQ(SetTimer(frame, 1, 10, Procedure), 0u);
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), -1);
  // Very short periods are stretched to the shortest the platform keeps.
  EXPECT_NE(SetTimer(frame, 0, 0, nullptr), 0u);
  EXPECT_EQ(MillisecondsToNextTimer(nullptr), 10);
}

}  // namespace
