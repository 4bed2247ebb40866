/*
 * Drives a script from the display's idle handler. Start puts the steps into a State that the
 * handler lambda shares. Each idle call runs RunNext on the current step, and the runner only
 * moves forward. Finish removes the handler and any WM_QUIT left in the queue.
 */
#include "support/step_runner.h"

#include <gtest/gtest.h>

#include "support/geometry.h"
#include "win32.h"

namespace brisvo::test {

std::vector<Step> OnceEach(std::vector<std::function<void()>> actions) {
  std::vector<Step> steps;
  steps.reserve(actions.size());
  for (std::function<void()>& action : actions) steps.emplace_back(std::move(action));
  return steps;
}

void Wake() { display::Headless().Inject(display::Event{}); }

void StepRunner::Start(std::vector<Step> steps, int patience) {
  // The handler holds the script itself: a step that starts the next one does not pull
  // its own function from under it.
  auto state = std::make_shared<State>();
  state->steps = std::move(steps);
  state->patience = patience;
  state_ = state;
  // RunNext returns false once every step is done or one has run out of patience, and true while
  // the script goes on.
  display::Headless().SetIdleHandler([state] { return RunNext(*state); });
}

bool StepRunner::RunNext(State& state) {
  // Every idle call is counted, and the virtual time of the first one is kept for FirstIdleTime.
  if (state.idleCalls++ == 0) state.firstIdleTime = display::Headless().Now();
  // A script with no steps ends at its first wait.
  if (state.next >= state.steps.size()) return false;
  Step& step = state.steps[state.next];
  if (step.run()) {
    ++state.next;
    state.waits = 0;
    return true;
  }
  // waits starts again from 0 after each finished step. With patience 500, a step may return false
  // 500 times in a row, and the 501st failure reports it.
  if (++state.waits > state.patience) {
    const std::string name = step.name.empty() ? "step " + std::to_string(state.next) : "\"" + step.name + "\"";
    ADD_FAILURE() << name << " never came to pass (active window: \"" << TextOf(GetActiveWindow()) << "\")";
    return false;
  }
  return true;
}

void StepRunner::Finish() {
  display::Headless().SetIdleHandler(nullptr);
  MSG msg;
  // The filter from WM_QUIT to WM_QUIT takes off only quit messages and leaves everything else in
  // the queue.
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace brisvo::test
