// Mouse moves as the queue hands them out: at most one waits, carrying the latest
// position, and it goes out when nothing else is queued; a click or release still comes
// after the moves that were read before it.
#include "user_fixture.h"

namespace brisvo::user::testing {
namespace {

// Captures the mouse on a press and lets it go on the release, as a drag does.
LRESULT CALLBACK Dragging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_LBUTTONDOWN) SetCapture(window);
  if (message == WM_LBUTTONUP) ReleaseCapture();
  return DefWindowProcA(window, message, wParam, lParam);
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_LBUTTONUP; }

class MouseMoveTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterTestClass("MoveFrame", LoggingProcedure, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RegisterTestClass("MoveView", Dragging, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    frame = CreateWindowExA(0, "MoveFrame", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    view = CreateWindowExA(0, "MoveView", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, nullptr, nullptr,
                           nullptr);
    Pump();
    Log().clear();
  }

  // The mouse messages the view got, as "move x,y", "down x,y" and "up x,y".
  std::vector<std::string> MouseLog() const {
    std::vector<std::string> seen;
    for (const LoggedMessage& entry : Log()) {
      if (entry.window != view || !IsMouseMessage(entry.message)) continue;
      const char* name = entry.message == WM_MOUSEMOVE ? "move" : entry.message == WM_LBUTTONDOWN ? "down" : "up";
      seen.push_back(std::string(name) + " " + std::to_string(static_cast<short>(LOWORD(entry.lParam))) + "," +
                     std::to_string(static_cast<short>(HIWORD(entry.lParam))));
    }
    return seen;
  }

  HWND frame = nullptr;
  HWND view = nullptr;
};

TEST_F(MouseMoveTest, ManyMovesReadAtOnceArriveAsOneAtTheLatestPosition) {
  for (int i = 0; i < 5000; ++i) Screen().MouseMove(100 + i % 200, 100 + i % 150);
  Screen().MouseMove(150, 160);
  Pump();
  EXPECT_EQ(MouseLog(), (std::vector<std::string>{"move 50,60"}));
}

TEST_F(MouseMoveTest, AClickAndAReleaseComeAfterTheMovesBeforeThem) {
  Screen().MouseMove(110, 110);
  Screen().MouseMove(120, 115);
  Screen().MouseDown(120, 115);
  for (int i = 0; i < 300; ++i) Screen().MouseMove(130 + i % 100, 120);
  Screen().MouseMove(90, 80);  // off the window's top-left: the capture reports negative numbers
  Screen().MouseUp(90, 80);
  Screen().MouseMove(200, 200);
  Pump();
  EXPECT_EQ(MouseLog(),
            (std::vector<std::string>{"move 20,15", "down 20,15", "move -10,-20", "up -10,-20", "move 100,100"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseMoveTest, TheWaitingMoveComesAfterPostedMessagesAndBeforePainting) {
  Screen().MouseMove(150, 150);
  MSG msg;
  // Reading the display (a look that finds no posted message) leaves the move waiting.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEMOVE));
  PostMessageA(view, WM_USER, 7, 0);
  InvalidateRect(view, nullptr, TRUE);
  std::vector<UINT> order;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && order.size() < 3) {
    order.push_back(msg.message);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_MOUSEMOVE, WM_PAINT}));
}

TEST_F(MouseMoveTest, ALookOutsideTheMoveRangeLeavesTheMoveWaiting) {
  Screen().MouseMove(150, 150);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
  HWND other = CreateWindowExA(0, "MoveFrame", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(PeekMessageA(&msg, other, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) << "the move is the view's";
  ASSERT_TRUE(PeekMessageA(&msg, view, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(msg.lParam, MAKELPARAM(50, 50));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) << "taken once only";
}

TEST_F(MouseMoveTest, AFloodDuringACapturedDragEndsWithTheReleaseWhereThePointerLetGo) {
  Screen().MouseDown(110, 110);
  for (int i = 0; i < 4000; ++i) Screen().MouseMove(50 + i % 400, 20 + i % 300);  // in and out of the window
  Screen().MouseMove(350, 250);
  Screen().MouseUp(350, 250);
  Pump();
  EXPECT_EQ(MouseLog(), (std::vector<std::string>{"move 10,10", "down 10,10", "move 250,150", "up 250,150"}));
}

}  // namespace
}  // namespace brisvo::user::testing
