// Scripts of steps for a program that runs its own loops: each step runs when the program
// next waits for input (in its message loop, a modal dialog's or a message box's), so a
// test types, clicks, answers and checks from inside the program's run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "display/headless/headless_display.h"

namespace brisvo::test {

// A step returns true when done; false keeps it for the next wait (a window not up yet).
// One that returns nothing is done once it has run.
struct Step {
  std::string name;
  std::function<bool()> run;

  template <class Action>
    requires std::is_invocable_v<Action&>
  Step(Action action) : Step(std::string(), std::move(action)) {}

  template <class Action>
    requires std::is_invocable_v<Action&>
  Step(std::string stepName, Action action) : name(std::move(stepName)) {
    if constexpr (std::is_void_v<std::invoke_result_t<Action&>>)
      run = [action = std::move(action)]() mutable {
        action();
        return true;
      };
    else
      run = std::move(action);
  }
};

// Steps that each act once, as the window manager's and dialogs' scripts are written.
std::vector<Step> OnceEach(std::vector<std::function<void()>> actions);

// An empty event: a wait without limit returns only for input, so a step that only
// changed state (posted or sent a message) lets the program handle it before the next.
void Wake();

class StepRunner {
 public:
  static constexpr int kDefaultPatience = 500;

  // Installs `steps` as the display's idle handler. A step not done within `patience`
  // waits is reported as a test failure and ends the script. Starting again (even from
  // inside a step) gives the next script; the running step finishes safely.
  void Start(std::vector<Step> steps, int patience = kDefaultPatience);

  // After the modal call or WinMain the script drove: the handler goes, and so does the
  // WM_QUIT a finished script made the loops post.
  static void Finish();

  std::size_t StepsDone() const { return state_ ? state_->next : 0; }
  std::size_t StepCount() const { return state_ ? state_->steps.size() : 0; }
  bool AllDone() const { return StepsDone() == StepCount(); }
  int IdleCalls() const { return state_ ? state_->idleCalls : 0; }
  // The virtual time of the first wait: when the program first looked for input.
  std::uint32_t FirstIdleTime() const { return state_ ? state_->firstIdleTime : 0; }

 private:
  struct State {
    std::vector<Step> steps;
    std::size_t next = 0;
    int waits = 0;
    int patience = kDefaultPatience;
    int idleCalls = 0;
    std::uint32_t firstIdleTime = 0;
  };
  static bool RunNext(State& state);

  std::shared_ptr<State> state_;
};

}  // namespace brisvo::test
