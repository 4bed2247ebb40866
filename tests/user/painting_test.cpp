// Painting: erasing with the class brush, update regions and WM_PAINT, window contexts,
// scrolling a client area, and non-client frames.
#include "user_fixture.h"

namespace brisvo::user::testing {
namespace {

using PaintingTest = UserTest;

// Records what GreenCorner got in each WM_PAINT: the window, the rectangle BeginPaint reported,
// and whether erasing was still left to the painter.
struct PaintSeen {
  HWND window = nullptr;
  RECT rcPaint{};
  BOOL fErase = FALSE;
};
// Filled by GreenCorner and cleared in SetUp and by tests before the action they measure, so each
// count covers only that action.
std::vector<PaintSeen> paints;

// Paints a 10 x 10 green square at the client's top-left, over whatever was erased.
LRESULT CALLBACK GreenCorner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message is logged before it is handled, so tests can check the order of WM_PAINT and
  // WM_ERASEBKGND.
  Log().push_back({window, message, wParam, lParam});
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // This runs after BeginPaint has done its erase, so the record shows the state the painter is
    // handed.
    paints.push_back({window, paint.rcPaint, paint.fErase});
    RECT corner{0, 0, 10, 10};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &corner, green);
    DeleteObject(green);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// PaintClass uses a blue class brush, so erased areas read blue and painted corners green. The
// brush is deleted only after the base TearDown has run.
class PaintFixture : public PaintingTest {
 protected:
  void SetUp() override {
    PaintingTest::SetUp();
    paints.clear();
    blue = CreateSolidBrush(RGB(0, 0, 255));
    ASSERT_NE(RegisterTestClass("PaintClass", GreenCorner, blue), 0);
  }
  void TearDown() override {
    PaintingTest::TearDown();
    DeleteObject(blue);
  }
  HWND Popup(int x, int y, int width, int height) {
    return CreateWindowExA(0, "PaintClass", "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                           nullptr, nullptr);
  }
  HBRUSH blue = nullptr;
};

// UpdateWindow paints a newly shown window once. WM_PAINT arrives first and BeginPaint sends the
// erase from inside it, so fErase is already FALSE. Screen (20,30) to (29,39) is the 10 x 10 green
// corner, while (30,40) and (119,89), the last pixel of the 100 x 60 window, are erased blue.
TEST_F(PaintFixture, FirstPaintErasesWithTheClassBrushThenPaints) {
  HWND window = Popup(20, 30, 100, 60);
  ASSERT_NE(window, nullptr);
  Log().clear();
  UpdateWindow(window);
  std::vector<UINT> seen;
  for (UINT message : LoggedNumbers())
    if (message == WM_PAINT || message == WM_ERASEBKGND) seen.push_back(message);
  const std::vector<UINT> expected{WM_PAINT, WM_ERASEBKGND};  // BeginPaint sends the erase
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_FALSE(paints[0].fErase);  // erased already
  EXPECT_EQ(paints[0].rcPaint.right, 100);
  EXPECT_EQ(paints[0].rcPaint.bottom, 60);
  EXPECT_EQ(ScreenPixel(20, 30), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(29, 39), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(30, 40), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(119, 89), RGB(0, 0, 255));
  // Nothing left to paint: no further WM_PAINT.
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The two rectangles merge into one update area bounded by their union: left 10 and bottom 40 come
// from the first, top 5 and right 60 from the second. FALSE asks for no erase, and after the paint
// no update area or message remains.
TEST_F(PaintFixture, InvalidatedAreaComesBackAsWmPaintWithItsBoundingRectangle) {
  HWND window = Popup(0, 0, 200, 100);
  Pump();
  paints.clear();
  Log().clear();
  const RECT first{10, 20, 30, 40};
  const RECT second{50, 5, 60, 25};
  InvalidateRect(window, &first, FALSE);
  InvalidateRect(window, &second, FALSE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 5);
  EXPECT_EQ(update.right, 60);
  EXPECT_EQ(update.bottom, 40);

  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(msg.hwnd, window);
  DispatchMessageA(&msg);
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].rcPaint.left, 10);
  EXPECT_EQ(paints[0].rcPaint.top, 5);
  EXPECT_EQ(paints[0].rcPaint.right, 60);
  EXPECT_EQ(paints[0].rcPaint.bottom, 40);
  EXPECT_TRUE(Logged(WM_ERASEBKGND).empty());  // no erase asked
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// Validating the top 20 rows of the invalid band 0..50 leaves rows 20 to 50. A null rectangle
// validates everything, after which no WM_PAINT is queued.
TEST_F(PaintFixture, ValidateRectRemovesWhatItCovers) {
  HWND window = Popup(0, 0, 100, 100);
  Pump();
  const RECT area{0, 0, 100, 50};
  InvalidateRect(window, &area, TRUE);
  const RECT top{0, 0, 100, 20};
  ValidateRect(window, &top);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.top, 20);
  EXPECT_EQ(update.bottom, 50);
  ValidateRect(window, nullptr);
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// Invalidating the whole parent also reaches the child it covers. The parent paints first and the
// child second, so the child's corner shows at screen (50,50), and (70,70) inside the child shows
// the child's erased blue. The child's rcPaint is in its own coordinates and ends at its width of
// 40.
TEST_F(PaintFixture, ParentPaintsBeforeTheChildrenItCovers) {
  HWND parent = Popup(0, 0, 200, 200);
  HWND child = CreateWindowExA(0, "PaintClass", "", WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, parent, nullptr, nullptr,
                               nullptr);
  Pump();
  paints.clear();
  InvalidateRect(parent, nullptr, TRUE);
  Pump();
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[0].window, parent);
  EXPECT_EQ(paints[1].window, child);
  EXPECT_EQ(paints[1].rcPaint.right, 40);
  EXPECT_EQ(ScreenPixel(50, 50), RGB(0, 255, 0));  // the child's corner, painted last
  EXPECT_EQ(ScreenPixel(70, 70), RGB(0, 0, 255));

  // An area away from the child leaves it alone.
  paints.clear();
  // This rectangle lies outside the child's 50..90 area, so only the parent paints.
  const RECT away{150, 150, 160, 160};
  InvalidateRect(parent, &away, TRUE);
  Pump();
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].window, parent);
}

// A window without WS_VISIBLE gets no paint while hidden; showing it delivers exactly one. (40,40)
// lies outside the green corner, so it shows the class brush.
TEST_F(PaintFixture, HiddenWindowsWaitForTheirPaintUntilShown) {
  HWND window = CreateWindowExA(0, "PaintClass", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  InvalidateRect(window, nullptr, TRUE);
  Pump();
  EXPECT_TRUE(paints.empty());
  ShowWindow(window, SW_SHOW);
  Pump();
  EXPECT_EQ(paints.size(), 1u);
  EXPECT_EQ(ScreenPixel(40, 40), RGB(0, 0, 255));
}

// GetDC draws straight into the client area without a WM_PAINT, and GetPixel reads back through
// the same context. The client starts at screen (100,100), so the red square appears around
// (125,125) after the next Pump. The outside rectangle, clipped to the client, covers no pixel, so
// (95,95) and (150,99) just outside the client stay unpainted.
TEST_F(PaintFixture, WindowContextDrawsWithoutAPaintAndShowsBeforeTheNextWait) {
  HWND window = Popup(100, 100, 80, 80);
  Pump();
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  RECT square{20, 20, 30, 30};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &square, red);
  EXPECT_EQ(GetPixel(dc, 25, 25), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 35, 35), RGB(0, 0, 255));
  // Nothing outside the client area can be drawn.
  RECT outside{-10, -10, 200, 0};
  FillRect(dc, &outside, red);
  ReleaseDC(window, dc);
  DeleteObject(red);
  Pump();
  EXPECT_EQ(ScreenPixel(125, 125), RGB(255, 0, 0));
  EXPECT_NE(ScreenPixel(95, 95), RGB(255, 0, 0));
  EXPECT_NE(ScreenPixel(150, 99), RGB(255, 0, 0));
}

// The child at (80,80) in the parent, sized 50 x 50, reaches past the parent's 100 x 100 client.
// Filling the child's whole client shows red only up to screen (99,99), never at 100 or beyond.
TEST_F(PaintFixture, ChildContextIsClippedToTheParentsClientArea) {
  HWND parent = Popup(0, 0, 100, 100);
  HWND child = CreateWindowExA(0, "PaintClass", "", WS_CHILD | WS_VISIBLE, 80, 80, 50, 50, parent, nullptr, nullptr,
                               nullptr);
  Pump();
  HDC dc = GetDC(child);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT all{0, 0, 50, 50};
  FillRect(dc, &all, red);
  ReleaseDC(child, dc);
  DeleteObject(red);
  Pump();
  EXPECT_EQ(ScreenPixel(99, 99), RGB(255, 0, 0));
  EXPECT_NE(ScreenPixel(100, 100), RGB(255, 0, 0));
  EXPECT_NE(ScreenPixel(105, 90), RGB(255, 0, 0));
}

// The red line on row 50 is scrolled by -10 and lands on row 40, while row 50 now holds what was
// below it. The uncovered rows 90 to 100 are left invalid but are not yet erased.
TEST_F(PaintFixture, ScrollWindowMovesThePixelsAndInvalidatesTheUncoveredStrip) {
  HWND window = Popup(0, 0, 100, 100);
  Pump();
  HDC dc = GetDC(window);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT line{0, 50, 100, 51};
  FillRect(dc, &line, red);
  ReleaseDC(window, dc);
  paints.clear();

  // Scrolling down the view moves the picture up.
  ScrollWindow(window, 0, -10, nullptr, nullptr);
  dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 30, 40), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 30, 50), RGB(0, 0, 255));
  ReleaseDC(window, dc);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 90);
  EXPECT_EQ(update.right, 100);
  EXPECT_EQ(update.bottom, 100);

  // Scrolling right by 7 uncovers columns 0 to 7, and the update area grows to bound both strips.
  // A single WM_PAINT then covers both strips and erases the bottom one to blue.
  ScrollWindow(window, 7, 0, nullptr, nullptr);
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 0);  // the strip at the left joins the one below
  EXPECT_EQ(update.top, 0);
  dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 10, 40), RGB(255, 0, 0));
  ReleaseDC(window, dc);
  Pump();
  EXPECT_EQ(paints.size(), 1u);
  EXPECT_EQ(ScreenPixel(50, 95), RGB(0, 0, 255));  // the strip was erased
  DeleteObject(red);
}

// Each style is created in turn as a 50 x 40 child at (100,100). The client shrinks by the frame
// width on each side and its origin moves in by that width. The outer corner pixel shows the
// border colour, or the green corner when there is no frame, and the first client pixel is green.
// In this table WS_BORDER and WS_EX_STATICEDGE each add 1, WS_EX_CLIENTEDGE adds 2, and border
// plus client edge add 3.
TEST_F(PaintFixture, FramesTakeTheirWidthFromTheStyles) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    int frame;
    COLORREF outerTopLeft;
  };
  const Case cases[] = {
      {0, 0, 0, RGB(0, 255, 0)},
      {WS_BORDER, 0, 1, RGB(0, 0, 0)},
      {0, WS_EX_STATICEDGE, 1, RGB(128, 128, 128)},
      {0, WS_EX_CLIENTEDGE, 2, RGB(128, 128, 128)},
      {WS_BORDER, WS_EX_CLIENTEDGE, 3, RGB(0, 0, 0)},
  };
  HWND parent = Popup(0, 0, 300, 300);
  for (const Case& c : cases) {
    HWND child = CreateWindowExA(c.exStyle, "PaintClass", "", WS_CHILD | WS_VISIBLE | c.style, 100, 100, 50, 40,
                                 parent, nullptr, nullptr, nullptr);
    Pump();
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 50 - 2 * c.frame) << c.style << " " << c.exStyle;
    EXPECT_EQ(client.bottom, 40 - 2 * c.frame);
    POINT origin{0, 0};
    ClientToScreen(child, &origin);
    EXPECT_EQ(origin.x, 100 + c.frame);
    EXPECT_EQ(ScreenPixel(100, 100), c.outerTopLeft) << c.style << " " << c.exStyle;
    EXPECT_EQ(ScreenPixel(100 + c.frame, 100 + c.frame), RGB(0, 255, 0));
    DestroyWindow(child);
  }
}

}  // namespace
}  // namespace brisvo::user::testing
