/*
 * Tests the headless display's clock and its script loop. The display's clock replaces the kernel
 * clock, so Sleep and GetTickCount move only in simulated time. When the program waits with
 * nothing queued, the idle handler runs one script step. A step returning false ends the script,
 * and once the queue is drained every later wait reports a Quit, with the reason given by WhyQuit.
 * Polls never run a step, and the tests pin down how timed waits, untimed waits, nested waits and
 * handler replacement interact with this.
 */
#include <gtest/gtest.h>

#include <memory>

#include "display/headless/headless_display.h"
#include "kernel/clock.h"
#include "win32.h"

namespace {

using brisvo::display::Event;
using brisvo::display::HeadlessDisplay;
using brisvo::display::QuitCause;
using brisvo::display::ResetHeadless;
using brisvo::display::TopLevelId;
using brisvo::display::TopLevelRequest;
using Type = brisvo::display::Event::Type;

class HeadlessScript : public ::testing::Test {
 protected:
  HeadlessDisplay& display = ResetHeadless();
};

TEST_F(HeadlessScript, TheCurrentDisplayIsHeadlessAndOwnsTheKernelClock) {
  EXPECT_EQ(&brisvo::display::CurrentDisplay(), &display);
  EXPECT_EQ(&brisvo::display::Headless(), &display);
  EXPECT_EQ(&brisvo::kernel::CurrentClock(), &display.Clock());

  // The difference is exactly 3000 because simulated time moves by just the amount slept.
  const DWORD before = GetTickCount();
  Sleep(3000);
  EXPECT_EQ(GetTickCount() - before, 3000u);
  EXPECT_EQ(display.Now() - before, 3000u);

  // After a reset, the kernel still has a clock. The next Headless() call builds a new display
  // whose clock starts at 0 and becomes the kernel clock.
  brisvo::display::ResetCurrentDisplay();
  EXPECT_NE(&brisvo::kernel::CurrentClock(), static_cast<brisvo::kernel::Clock*>(nullptr));
  HeadlessDisplay& fresh = brisvo::display::Headless();  // created again on use
  EXPECT_EQ(&brisvo::kernel::CurrentClock(), &fresh.Clock());
  EXPECT_EQ(fresh.Now(), 0u);
}

TEST_F(HeadlessScript, TimedWaitWithNothingQueuedLetsItsTimePass) {
  Event event;
  const auto start = display.Now();
  // With no handler and nothing queued, a timed wait fails and advances the clock by its full
  // timeout.
  EXPECT_FALSE(display.WaitEvent(event, 250));
  EXPECT_EQ(display.Now() - start, 250u);
  EXPECT_FALSE(display.WaitEvent(event, 0));  // a poll takes no time
  EXPECT_EQ(display.Now() - start, 250u);
  EXPECT_FALSE(display.Quitting());
}

TEST_F(HeadlessScript, WaitWithoutLimitAndWithoutScriptQuits) {
  Event event;
  // An untimed wait with no script and nothing queued returns Quit at once, with cause NoScript,
  // instead of blocking forever.
  ASSERT_TRUE(display.WaitEvent(event, -1));
  EXPECT_EQ(event.type, Type::Quit);
  EXPECT_EQ(display.WhyQuit(), QuitCause::NoScript);
}

TEST_F(HeadlessScript, IdleHandlerRunsEachTimeTheProgramWaitsThenQuitIsSticky) {
  TopLevelRequest request;
  request.bounds = RECT{0, 0, 100, 100};
  const TopLevelId id = display.CreateTopLevel(request);
  display.SetVisible(id, true);
  display.Raise(id);

  int step = 0;
  // Step 1 queues a key press and step 2 a click. Step 2 returns false, yet its click is delivered
  // before the Quit, so seen holds all six input events first.
  display.SetIdleHandler([&] {
    ++step;
    if (step == 1) display.PressKey('X');
    if (step == 2) {
      display.Click(10, 10);
      return false;  // the last step still gets its input delivered
    }
    return true;
  });

  Event event;
  std::vector<Type> seen;
  // Twenty waits bound the loop, so a display that never quits fails the test instead of hanging
  // it.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(display.WaitEvent(event, -1));
    seen.push_back(event.type);
    if (event.type == Type::Quit) break;
  }
  const std::vector<Type> expected{Type::KeyDown, Type::Character, Type::KeyUp, Type::MouseMove,
                                   Type::MouseDown, Type::MouseUp,  Type::Quit};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(step, 2);
  // Only two idle calls happen, because the handler runs only when a wait finds the queue empty.
  EXPECT_EQ(display.IdleCalls(), 2);
  EXPECT_EQ(display.WhyQuit(), QuitCause::ScriptEnded);

  // Quit stays, even for a poll and with input injected afterwards.
  display.PressKey('Y');
  ASSERT_TRUE(display.WaitEvent(event, 0));
  EXPECT_EQ(event.type, Type::Quit);
  EXPECT_EQ(step, 2);

  // Clearing the handler clears the quit. The 'Y' key queued while quitting was kept and is
  // delivered next.
  display.SetIdleHandler(nullptr);  // clears the quit state
  EXPECT_FALSE(display.Quitting());
  ASSERT_TRUE(display.WaitEvent(event, 0));
  EXPECT_EQ(event.type, Type::KeyDown);
}

TEST_F(HeadlessScript, ScriptStepWithoutInputLetsATimedWaitExpire) {
  int calls = 0;
  // The first two calls return true without queuing input. Each 100 ms wait runs one step and then
  // times out, for 200 ms in all. The third call returns false, so that wait returns Quit.
  display.SetIdleHandler([&] { return ++calls < 3; });
  Event event;
  const auto start = display.Now();
  EXPECT_FALSE(display.WaitEvent(event, 100));  // a timer's wait: the step ran, time passed
  EXPECT_FALSE(display.WaitEvent(event, 100));
  EXPECT_EQ(display.Now() - start, 200u);
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(display.WaitEvent(event, 100));
  EXPECT_EQ(event.type, Type::Quit);
  EXPECT_EQ(calls, 3);
}

TEST_F(HeadlessScript, PollingDoesNotRunTheScript) {
  int calls = 0;
  display.SetIdleHandler([&] { return ++calls, true; });
  Event event;
  EXPECT_FALSE(display.WaitEvent(event, 0));
  EXPECT_EQ(calls, 0);
}

// A handler that keeps returning true without queuing anything is stopped after exactly kIdleGuard
// calls, with cause IdleGuard.
TEST_F(HeadlessScript, AScriptThatNeverInjectsIsStoppedByTheGuard) {
  int calls = 0;
  display.SetIdleHandler([&] { return ++calls, true; });
  Event event;
  ASSERT_TRUE(display.WaitEvent(event, -1));
  EXPECT_EQ(event.type, Type::Quit);
  EXPECT_EQ(display.WhyQuit(), QuitCause::IdleGuard);
  EXPECT_EQ(calls, HeadlessDisplay::kIdleGuard);
}

TEST_F(HeadlessScript, AStepCanHandOverToTheNextScript) {
  int second = 0;
  // Installing a new handler from inside a step means returning false ends only the current
  // script. The second handler then runs twice, returning true and then false, before ScriptEnded.
  display.SetIdleHandler([&] {
    display.PressKey('A');
    display.SetIdleHandler([&] { return ++second < 2; });
    return false;  // ends the first script only
  });
  Event event;
  int keys = 0;
  while (display.WaitEvent(event, -1) && event.type != Type::Quit) keys += event.type == Type::KeyDown;
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(display.WhyQuit(), QuitCause::ScriptEnded);
}

// A wait made from inside a step does not call the handler again, even without a time limit. It
// returns false, and the step runs only once.
TEST_F(HeadlessScript, AWaitInsideAScriptStepDoesNotRunTheStepAgain) {
  int calls = 0;
  bool innerResult = true;
  display.SetIdleHandler([&] {
    ++calls;
    Event inner;
    innerResult = display.WaitEvent(inner, -1);
    return false;
  });
  Event event;
  ASSERT_TRUE(display.WaitEvent(event, -1));
  EXPECT_EQ(event.type, Type::Quit);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(innerResult);
}

}  // namespace
