// Shared set-up for the window manager's tests: a fresh headless screen per test, no
// windows left over, an empty queue, and a log that window procedures write to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "user/window.h"
#include "win32.h"
#include "win32/user.h"

namespace brisvo::user::testing {

struct LoggedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<LoggedMessage>& Log() {
  static std::vector<LoggedMessage> log;
  return log;
}

// The messages of the log with this number, in order.
inline std::vector<LoggedMessage> Logged(UINT message) {
  std::vector<LoggedMessage> found;
  for (const LoggedMessage& entry : Log())
    if (entry.message == message) found.push_back(entry);
  return found;
}

inline std::vector<UINT> LoggedNumbers() {
  std::vector<UINT> numbers;
  for (const LoggedMessage& entry : Log()) numbers.push_back(entry.message);
  return numbers;
}

// A procedure that logs everything and leaves it to DefWindowProcA.
inline LRESULT CALLBACK LoggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

// (Re-)registers a class for one test.
inline ATOM RegisterTestClass(const char* name, WNDPROC procedure, HBRUSH background = nullptr, UINT style = 0,
                              int windowExtra = 0) {
  UnregisterClassA(name, nullptr);
  WNDCLASSA windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = windowExtra;
  windowClass.hInstance = reinterpret_cast<HINSTANCE>(0x10000);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassA(&windowClass);
}

// Runs the queue until nothing is left to do (without waiting for input), or until the
// quit message.
inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DestroyAll();
    display::ResetHeadless();
    Drain();
    Log().clear();
  }
  void TearDown() override {
    DestroyAll();
    Drain();
    Log().clear();
  }

  static void DestroyAll() {
    if (GetCapture()) ReleaseCapture();
    for (HWND window : TopLevelWindows()) DestroyWindow(window);
  }
  static void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    }
  }

  static display::HeadlessDisplay& Screen() { return display::Headless(); }

  // The display id of a top-level window.
  static display::TopLevelId DisplayId(HWND window) {
    Window* record = FindWindowRecord(window);
    return record && record->top ? record->top->displayId : 0;
  }

  // A pixel of what the screen shows, as a COLORREF.
  static COLORREF ScreenPixel(int x, int y) { return gdi::ColorrefFromPixel(Screen().Snapshot().At(x, y)); }
};

}  // namespace brisvo::user::testing
