// Window timers: SetTimer, KillTimer, and the due WM_TIMER messages the queue hands out.
#include "user/timers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "user/window.h"
#include "user/window_manager.h"
#include "win32/kernel.h"

namespace brisvo::user {
namespace {

// As the platform does, very short periods are stretched and very long ones capped.
constexpr UINT kShortestPeriod = 10;
constexpr UINT kLongestPeriod = 0x7FFFFFFF;

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  DWORD due = 0;  // tick count
};

struct TimerList {
  std::vector<Timer> timers;
};

std::vector<Timer>& Timers() { return ModuleState<TimerList>().timers; }

// Signed distance on the wrapping tick count: negative or zero once `due` has passed.
std::int32_t TicksUntil(DWORD due, DWORD now) { return static_cast<std::int32_t>(due - now); }

// A destroyed window's timers go with it.
void DropTimersOfGoneWindows() {
  auto& timers = Timers();
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [](const Timer& timer) { return !FindWindowRecord(timer.window); }),
               timers.end());
}

bool InsideFilter(const Timer& timer, HWND filter) { return !filter || IsSelfOrDescendant(timer.window, filter); }

}  // namespace

void ResetTimers() { Timers().clear(); }

bool TakeDueTimer(HWND filter, bool remove, MSG* msg) {
  DropTimersOfGoneWindows();
  const DWORD now = GetTickCount();
  Timer* chosen = nullptr;
  for (Timer& timer : Timers()) {
    if (!InsideFilter(timer, filter) || TicksUntil(timer.due, now) > 0) continue;
    if (!chosen || TicksUntil(timer.due, chosen->due) < 0) chosen = &timer;
  }
  if (!chosen) return false;
  if (msg) {
    *msg = MSG{};
    msg->hwnd = chosen->window;
    msg->message = WM_TIMER;
    msg->wParam = chosen->id;
    msg->lParam = 0;
    msg->time = now;
    msg->pt = LastPointerPosition();
  }
  // Missed periods are not made up: one message, then a full period from now.
  if (remove) chosen->due = now + chosen->period;
  return true;
}

int MillisecondsToNextTimer(HWND filter) {
  DropTimersOfGoneWindows();
  const DWORD now = GetTickCount();
  std::int32_t soonest = -1;
  for (const Timer& timer : Timers()) {
    if (!InsideFilter(timer, filter)) continue;
    const std::int32_t left = std::max<std::int32_t>(TicksUntil(timer.due, now), 0);
    if (soonest < 0 || left < soonest) soonest = left;
  }
  return soonest;
}

}  // namespace brisvo::user

using namespace brisvo::user;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  if (!window || procedure || !FindWindowRecord(window)) return 0;
  const UINT period = std::clamp(elapse, kShortestPeriod, kLongestPeriod);
  const DWORD due = GetTickCount() + period;
  auto& timers = Timers();
  // Setting a timer again restarts it with the new period.
  auto existing = std::find_if(timers.begin(), timers.end(),
                               [&](const Timer& timer) { return timer.window == window && timer.id == id; });
  if (existing != timers.end()) {
    existing->period = period;
    existing->due = due;
  } else {
    timers.push_back(Timer{window, id, period, due});
  }
  return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& timers = Timers();
  auto found = std::find_if(timers.begin(), timers.end(),
                            [&](const Timer& timer) { return timer.window == window && timer.id == id; });
  if (found == timers.end()) return FALSE;
  timers.erase(found);
  return TRUE;
}
