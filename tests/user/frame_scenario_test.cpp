// The window manager driven the way the viewer drives it: a maximised frame with a menu,
// a scrolling child laid out in the frame's WM_SIZE, a message loop that waits on the
// display, and the close box ending it.
#include "user_fixture.h"
#include "win32/resources.h"

namespace brisvo::user::testing {
namespace {

using FrameScenario = UserTest;

// A frame window lays out a child view below a 33-pixel strip on each WM_SIZE, and the view sets
// its scroll ranges from its own size and paints a green square. The test registers a menu
// resource and both classes, shows the frame maximised, and checks client sizes and screen pixels.
// It then runs a GetMessage loop in which a step runner clicks a scroll arrow at the first wait
// and asks the display to close the frame at the second. These globals are shared by the
// procedures and the test, which resets the counters before creating the frame.
HWND scenarioView = nullptr;
int viewPaints = 0;
int frameDestroys = 0;

LRESULT CALLBACK ScenarioView(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // Fields run cbSize, fMask, nMin, nMax, nPage: the vertical range is 0 to 1000 with a page
      // of the view's height; the same struct is then reused for the horizontal bar, 0 to 1100
      // with a page of its width.
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 1000, HIWORD(lParam), 0, 0};
      SetScrollInfo(window, SB_VERT, &info, TRUE);
      info.nMax = 1100;
      info.nPage = LOWORD(lParam);
      SetScrollInfo(window, SB_HORZ, &info, TRUE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT picture{0, 0, 100, 100};
      HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
      FillRect(dc, &picture, green);
      DeleteObject(green);
      EndPaint(window, &paint);
      ++viewPaints;
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK ScenarioFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      scenarioView = CreateWindowExA(0, "ScenarioView", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                                     33, 0, 0, window, nullptr, nullptr, nullptr);
      // The view starts at zero size, so both bars stay hidden until its first WM_SIZE sets ranges
      // that need them.
      ShowScrollBar(scenarioView, SB_BOTH, FALSE);
      return 0;
    case WM_SIZE: {
      // A client shorter than the 33-pixel strip would give a negative height, so it is clamped to
      // 0.
      const int height = HIWORD(lParam) - 33;
      // MoveWindow is told not to repaint, so the whole client is invalidated instead.
      MoveWindow(scenarioView, 0, 33, LOWORD(lParam), height < 0 ? 0 : height, FALSE);
      RECT client;
      GetClientRect(window, &client);
      InvalidateRect(window, &client, FALSE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      ++frameDestroys;
      // The quit message makes GetMessageA return 0 and ends the test's loop, with wParam 0 as
      // checked below.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

const MENU_TEMPLATE_ITEM kFileItems[] = {{"&Open", 40001, 0, nullptr, 0}, {"E&xit", 40006, 0, nullptr, 0}};
const MENU_TEMPLATE_ITEM kBar[] = {{"&File", 0, MF_POPUP, kFileItems, 2}, {"&Help", 0, MF_POPUP, kFileItems, 2}};
const MENU_RESOURCE kMenus[] = {{102, kBar, 2}};
const RESOURCE_MODULE kModule{kMenus, 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

TEST_F(FrameScenario, MaximisedFrameLaysOutItsViewPaintsAndClosesThroughTheLoop) {
  HINSTANCE instance = RegisterResourceModule(&kModule);
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(102));
  ASSERT_NE(menu, nullptr);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterTestClass("ScenarioFrame", ScenarioFrame, black, CS_HREDRAW | CS_VREDRAW);
  RegisterTestClass("ScenarioView", ScenarioView, black, CS_HREDRAW | CS_VREDRAW, 4);
  viewPaints = 0;
  frameDestroys = 0;

  HWND frame = CreateWindowExA(0, "ScenarioFrame", "Brisvo Viewer", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, nullptr);
  ASSERT_NE(frame, nullptr);
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  UpdateWindow(frame);

  // The menu bar's height at a width of 1024 is what the maximised 1024 x 768 client loses.
  const int bar = MenuBarHeight(menu, 1024);
  ASSERT_GT(bar, 0);
  RECT client;
  GetClientRect(frame, &client);
  EXPECT_EQ(client.right, 1024);
  EXPECT_EQ(client.bottom, 768 - bar);
  // 1100 x 1000 in the area below y = 33: both bars, each taking 16 pixels.
  GetClientRect(scenarioView, &client);
  EXPECT_EQ(client.right, 1024 - 16);
  EXPECT_EQ(client.bottom, 768 - bar - 33 - 16);
  EXPECT_EQ(GetScrollPos(scenarioView, SB_VERT), 0);

  // UpdateWindow painted and presented at once: the picture, the black frame, the bars.
  EXPECT_GT(viewPaints, 0);
  EXPECT_EQ(ScreenPixel(50, bar + 33 + 50), RGB(0, 160, 0));
  EXPECT_EQ(ScreenPixel(500, bar + 10), RGB(0, 0, 0));
  EXPECT_EQ(ScreenPixel(500, bar + 33 + 300), RGB(0, 0, 0));
  EXPECT_EQ(ScreenPixel(1024 - 16 + 1, bar + 33 + 1), RGB(255, 255, 255));  // top arrow's light edge
  EXPECT_EQ(ScreenPixel(1024 - 8, 767 - 8), RGB(192, 192, 192));            // the corner square

  // The loop: each wait runs one step; the second step closes the window.
  COLORREF seenAtFirstWait = 0;
  brisvo::test::StepRunner runner;
  runner.Start(brisvo::test::OnceEach({[&] {
                                         // Read before any click, so green here shows that
                                         // UpdateWindow's painting was already on the screen when
                                         // the loop first waited.
                                         seenAtFirstWait = ScreenPixel(50, bar + 33 + 50);
                                         Screen().Click(1024 - 8, 767 - 16 - 8);  // the vertical bar's bottom arrow
                                       },
                                       [&] { Screen().RequestClose(DisplayId(frame)); }}));
  MSG msg;
  int loops = 0;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    // Bounds the loop so a close that never arrives fails the test instead of hanging it.
    ASSERT_LT(++loops, 10000);
  }
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(seenAtFirstWait, RGB(0, 160, 0));
  EXPECT_EQ(frameDestroys, 1);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(scenarioView));
  // Two idle calls, one per step: the loop ended after the second step closed the frame.
  EXPECT_EQ(runner.IdleCalls(), 2);
}

}  // namespace
}  // namespace brisvo::user::testing
