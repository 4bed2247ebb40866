// The whole program on the headless display: the program's resources registered, the
// real WinMain run with a script of steps that runs each time the program waits for
// input, and what reached the view window recorded.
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

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Received>& ViewLog() {
  static std::vector<Received> log;
  return log;
}

inline std::vector<Received> ViewCommands() {
  std::vector<Received> commands;
  for (const Received& r : ViewLog())
    if (r.message == WM_COMMAND) commands.push_back(r);
  return commands;
}

inline LRESULT CALLBACK RecordingViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
    ViewLog().push_back({message, wParam, lParam});
  return ViewWindowProc(window, message, wParam, lParam);
}

// ---- Windows on the screen ----

inline brisvo::display::TopLevelId DisplayIdOf(HWND window) {
  const brisvo::user::Window* record = brisvo::user::FindWindowRecord(window);
  return record && record->top ? record->top->displayId : 0;
}

inline std::string TextOf(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The shown top-level window that holds a control with this id (a dialog), or null.
inline HWND ShownDialogWith(int controlId) {
  for (HWND window : brisvo::user::TopLevelWindows())
    if (IsWindowVisible(window) && GetDlgItem(window, controlId)) return window;
  return nullptr;
}

// The shown top-level window with this title, or null.
inline HWND ShownWindowTitled(const std::string& title) {
  for (HWND window : brisvo::user::TopLevelWindows())
    if (IsWindowVisible(window) && TextOf(window) == title) return window;
  return nullptr;
}

// The text of a message box: its one STATIC child with text.
inline std::string MessageTextOf(HWND box) {
  const brisvo::user::Window* record = brisvo::user::FindWindowRecord(box);
  if (!record) return {};
  for (HWND child : record->children)
    if (ClassOf(child) == "STATIC" && !TextOf(child).empty()) return TextOf(child);
  return {};
}

inline HWND OwnerOf(HWND window) {
  const brisvo::user::Window* record = brisvo::user::FindWindowRecord(window);
  return record ? record->owner : nullptr;
}

inline RECT ScreenRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

inline POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A child's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND child) {
  RECT r = ScreenRectOf(child);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ScreenToClient(GetParent(child), &topLeft);
  ScreenToClient(GetParent(child), &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

inline COLORREF ScreenPixel(int x, int y) {
  return brisvo::gdi::ColorrefFromPixel(brisvo::display::Headless().Snapshot().At(x, y));
}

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
using Step = std::function<bool()>;

// A wait without limit returns only for input: an empty event lets the program read
// and paint what a step changed before the next step runs.
inline void Wake() { brisvo::display::Headless().Inject(brisvo::display::Event{}); }

// A step that acts once.
inline Step Do(std::function<void()> action) {
  return [action = std::move(action)] {
    action();
    Wake();
    return true;
  };
}
// A step that waits until `condition` holds.
inline Step Until(std::function<bool()> condition) { return condition; }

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
    const POINT p = CentreOf(ScreenRectOf(window()));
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
    DestroyAll();
    screen = &brisvo::display::ResetHeadless(1024, 768);
    Drain();
    ViewLog().clear();
    view = VIEW_STATE{};
    clock = std::make_unique<RecordingClock>(screen->Clock());
    brisvo::kernel::SetClock(clock.get());
  }

  void TearDown() override {
    // The process would end here: the frame's own destroy handling is not run again.
    if (brisvo::user::Window* record = brisvo::user::FindWindowRecord(view.frameWindow))
      record->procedure = DefWindowProcA;
    DestroyAll();
    Drain();
    UnregisterClassA("Brisvo Viewer", ProgramInstance());
    UnregisterClassA("ChildWindow", ProgramInstance());
    brisvo::kernel::SetClock(&screen->Clock());
    clock.reset();
    brisvo::shellexec::SetLauncherForTests("");
    brisvo::shellexec::SetHelpFoldersForTests({});
    view = VIEW_STATE{};
    ViewLog().clear();
  }

  static void DestroyAll() {
    if (GetCapture()) ReleaseCapture();
    for (HWND window : brisvo::user::TopLevelWindows()) DestroyWindow(window);
  }
  static void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    }
  }

  // Runs WinMain with `steps`, one done step per wait; the script ends after the last.
  // A step that is not done within `patience` waits fails the run.
  int Run(std::vector<Step> steps, const char* commandLine = "", int show = SW_SHOWNORMAL, int patience = 2000) {
    script = std::move(steps);
    next = 0;
    attempts = 0;
    firstIdleTime = 0;
    idleCalls = 0;
    screen->SetIdleHandler([this, patience] {
      if (idleCalls++ == 0) firstIdleTime = screen->Now();
      if (next >= script.size()) return false;
      if (!script[next]()) {
        if (++attempts <= patience) return true;
        ADD_FAILURE() << "step " << next << " never finished";
        return false;
      }
      ++next;
      attempts = 0;
      return true;
    });
    std::string line = commandLine;
    exitCode = WinMain(ProgramInstance(), nullptr, line.data(), show);
    return exitCode;
  }

  // True when every step ran and the loop ended through the program's own quit message.
  bool EndedByTheProgram() const { return next == script.size() && !screen->Quitting(); }

  // ---- Steps ----

  HeadlessDisplay* screen = nullptr;
  std::unique_ptr<RecordingClock> clock;
  std::vector<Step> script;
  std::size_t next = 0;
  int attempts = 0;
  int idleCalls = 0;
  std::uint32_t firstIdleTime = 0;
  int exitCode = -1;
};

}  // namespace shell_fixture
