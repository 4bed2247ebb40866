// The whole program on the headless display: the program's resources registered, the
// real WinMain run with the harness's script of steps that runs each time the program
// waits for input, and what reached the view window recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/headless/headless_display.h"
#include "kernel/clock.h"
#include "resources/program_resources.h"
#include "shell/winmain.h"
#include "shellexec/help_folder.h"
#include "shellexec/launcher.h"
#include "support/geometry.h"
#include "support/message_log.h"
#include "support/message_pump.h"
#include "support/pixels.h"
#include "support/platform_reset.h"
#include "support/step_runner.h"
#include "state/view_state.h"
#include "user/window.h"
#include "view/view_window.h"
#include "win32.h"

namespace shell_fixture {

using brisvo::display::HeadlessDisplay;
using brisvo::display::kAlt;
using brisvo::display::kControl;
using brisvo::display::kShift;

inline HINSTANCE ProgramInstance() {
  static const HINSTANCE instance = RegisterResourceModule(ProgramResources());
  return instance;
}

// ---- What reached the view window ----

using brisvo::test::Received;

inline brisvo::test::MessageLog& ViewLog() {
  static brisvo::test::MessageLog log;
  return log;
}

inline std::vector<Received> ViewCommands() { return ViewLog().Of(WM_COMMAND); }

inline LRESULT CALLBACK RecordingViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
    ViewLog().Record(window, message, wParam, lParam);
  return ViewWindowProc(window, message, wParam, lParam);
}

// ---- Windows on the screen ----

using brisvo::test::ClassOf;
using brisvo::test::DisplayIdOf;
using brisvo::test::MessageTextOf;
using brisvo::test::OwnerOf;
using brisvo::test::RectInParent;
using brisvo::test::ScreenPixel;
using brisvo::test::ShownDialogWith;
using brisvo::test::ShownWindowTitled;
using brisvo::test::TextOf;

inline RECT ScreenRectOf(HWND window) { return brisvo::test::ScreenRect(window); }
inline POINT CentreOf(const RECT& r) { return brisvo::test::Centre(r); }

// ---- The clock: what the screen showed while the program slept ----

class RecordingClock final : public brisvo::kernel::Clock {
 public:
  explicit RecordingClock(brisvo::kernel::Clock& inner) : inner_(inner) {}
  void Sleep(std::uint32_t milliseconds) override {
    if (onSleep) onSleep(milliseconds);
    inner_.Sleep(milliseconds);
  }
  std::uint32_t NowMilliseconds() override { return inner_.NowMilliseconds(); }

  std::function<void(std::uint32_t)> onSleep;

 private:
  brisvo::kernel::Clock& inner_;
};

// ---- The program's run ----

// A step returns true when it is done; false keeps it for the next wait (time passes).
using brisvo::test::Step;
using brisvo::test::Wake;

// A step that acts once, then lets the program handle what it did.
inline Step Do(std::function<void()> action) {
  return Step([action = std::move(action)] {
    action();
    Wake();
  });
}
// A step that waits until `condition` holds.
inline Step Until(std::function<bool()> condition) { return Step(std::move(condition)); }

inline Step Key(int virtualKey, std::uint32_t modifiers = 0) {
  return Do([virtualKey, modifiers] { brisvo::display::Headless().PressKey(virtualKey, modifiers); });
}
// Posts a command to the frame, as the menu would.
inline Step Command(WPARAM wParam, LPARAM lParam = 0) {
  return Do([wParam, lParam] { PostMessageA(view.frameWindow, WM_COMMAND, wParam, lParam); });
}
// Puts the recorder in front of the view's own procedure.
inline Step RecordView() {
  return Do([] { brisvo::user::FindWindowRecord(view.viewWindow)->procedure = RecordingViewProc; });
}
inline Step ClickCentre(std::function<HWND()> window) {
  return Do([window = std::move(window)] {
    const POINT p = brisvo::test::CentreOf(window());
    brisvo::display::Headless().Click(p.x, p.y);
  });
}
inline Step DialogShown(int controlId) {
  return Until([controlId] { return ShownDialogWith(controlId) != nullptr; });
}
inline Step DialogGone(int controlId) {
  return Until([controlId] { return ShownDialogWith(controlId) == nullptr; });
}
// Clicks the button `buttonId` of the shown dialog that holds it.
inline Step ClickDialogButton(int buttonId) {
  return ClickCentre([buttonId] { return GetDlgItem(ShownDialogWith(buttonId), buttonId); });
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &brisvo::test::ResetPlatform(1024, 768);
    ViewLog().clear();
    view = VIEW_STATE{};
    clock = std::make_unique<RecordingClock>(screen->Clock());
    brisvo::kernel::SetClock(clock.get());
  }

  void TearDown() override {
    // The process would end here: the frame's own destroy handling is not run again.
    if (brisvo::user::Window* record = brisvo::user::FindWindowRecord(view.frameWindow))
      record->procedure = DefWindowProcA;
    brisvo::test::CloseEverything();
    brisvo::kernel::SetClock(&screen->Clock());
    clock.reset();
    brisvo::shellexec::SetLauncherForTests("");
    brisvo::shellexec::SetHelpFoldersForTests({});
    view = VIEW_STATE{};
    ViewLog().clear();
  }

  static void DestroyAll() { brisvo::test::CloseEverything(); }
  static void Drain() { brisvo::test::DrainQueue(); }

  // Runs WinMain with `steps`, one done step per wait; the script ends after the last.
  // A step that is not done within `patience` waits fails the run.
  int Run(std::vector<Step> steps, const char* commandLine = "", int show = SW_SHOWNORMAL, int patience = 2000) {
    runner.Start(std::move(steps), patience);
    std::string line = commandLine;
    exitCode = WinMain(ProgramInstance(), nullptr, line.data(), show);
    idleCalls = runner.IdleCalls();
    firstIdleTime = runner.FirstIdleTime();
    return exitCode;
  }

  // True when every step ran and the loop ended through the program's own quit message.
  bool EndedByTheProgram() const { return runner.AllDone() && !screen->Quitting(); }

  HeadlessDisplay* screen = nullptr;
  std::unique_ptr<RecordingClock> clock;
  brisvo::test::StepRunner runner;
  int idleCalls = 0;
  std::uint32_t firstIdleTime = 0;
  int exitCode = -1;
};

}  // namespace shell_fixture
