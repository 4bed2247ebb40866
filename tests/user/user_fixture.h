// Shared set-up for the window manager's tests: the harness's fresh platform per test and
// a log that window procedures write to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/headless/headless_display.h"
#include "support/geometry.h"
#include "support/message_log.h"
#include "support/message_pump.h"
#include "support/pixels.h"
#include "support/platform_reset.h"
#include "support/step_runner.h"
#include "user/window.h"
#include "win32.h"
#include "win32/user.h"

namespace brisvo::user::testing {

using LoggedMessage = brisvo::test::Received;

inline brisvo::test::MessageLog& Log() {
  static brisvo::test::MessageLog log;
  return log;
}

// The messages of the log with this number, in order.
inline std::vector<LoggedMessage> Logged(UINT message) { return Log().Of(message); }

inline std::vector<UINT> LoggedNumbers() { return Log().Numbers(); }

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

using brisvo::test::Pump;

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvo::test::ResetPlatform();
    Log().clear();
  }
  void TearDown() override {
    brisvo::test::CloseEverything();
    Log().clear();
  }

  static void DestroyAll() { brisvo::test::CloseEverything(); }
  static void Drain() { brisvo::test::DrainQueue(); }

  static display::HeadlessDisplay& Screen() { return display::Headless(); }

  // The display id of a top-level window.
  static display::TopLevelId DisplayId(HWND window) { return brisvo::test::DisplayIdOf(window); }

  // A pixel of what the screen shows, as a COLORREF.
  static COLORREF ScreenPixel(int x, int y) { return brisvo::test::ScreenPixel(x, y); }
};

}  // namespace brisvo::user::testing
