// The view's scroll bars and the mouse wheel through the whole program: each request's new
// position at the picture's ends, the screen against the working copy at that offset, the
// thumb beyond 16 bits, and a picture that fits showing no bars.
#include <algorithm>
#include <functional>

#include "zoom_view.h"

namespace view_fixture {
namespace {

using brisvo::display::kShift;

// barRect and the bar clicks take the bar as the rightmost 17 pixels of the view's window
// rectangle, arrows included. With any other bar width the clicks would land somewhere else.
constexpr int kBarSize = 17;  // the width of a window's scroll bar

// The view's client size with no bar shown, before any picture.
struct ClientSize {
  // Read before any picture is open, so no bar has yet narrowed the client area.
  int width = 0, height = 0;
};

// Must run inside the script, once the view window exists. GetClientRect puts the top-left at 0,
// 0, so right and bottom are the width and height.
ClientSize EmptyClient() {
  RECT client;
  GetClientRect(view.viewWindow, &client);
  return ClientSize{client.right, client.bottom};
}

// A picture `extra` pixels taller than the client area (and narrower), or wider (and lower):
// only one bar shows, so the other extent stays the client's.
Picture TallPicture(const ClientSize& client, int extra) {
  // At 200 wide the picture stays narrower than the client area, so only the vertical bar appears
  // and the horizontal position stays at 0.
  return Picture{200, client.height + extra, 24, HeaderKind::Info, false, 11};
}
Picture WidePicture(const ClientSize& client, int extra) {
  // At 150 high the picture stays lower than the client area, so only the horizontal bar appears.
  return Picture{client.width + extra, 150, 24, HeaderKind::Info, false, 12};
}

// bar is SB_VERT or SB_HORZ, start is the position set just before the request, and code is the
// SB_ request sent as the WPARAM.
struct ScrollCase {
  const char* name;
  int bar;
  int start;
  int code;
  // The position expected, from the bar's page (the client extent) and its last position.
  std::function<int(int page, int last)> expected;
};

// The picture is 600 pixels longer than the client area along the bar: positions 0 .. 601.
constexpr int kExtra = 600;
// The last position is the picture's extent minus the client extent plus one. The thumb and wheel
// tests compute the same sum from the view, and 600 extra gives 601.
constexpr int kLast = kExtra + 1;

// PageDownStopsAtTheEnd asks for 500 plus a page, which passes 601 for any page over 101, so it
// stops at 601. PageUpStopsAtTheTop gives 300 minus the page, or 0 once the page exceeds 300.
// PageLeftStopsAtTheLeft expects 0 from 100, which needs a client wider than 100.
const ScrollCase kScrollCases[] = {
    {"PageDownStopsAtTheEnd", SB_VERT, 500, SB_PAGEDOWN, [](int, int last) { return last; }},
    {"LineDownAtTheEndDoesNotMove", SB_VERT, kLast, SB_LINEDOWN, [](int, int last) { return last; }},
    {"LineDownMovesOnePixel", SB_VERT, 10, SB_LINEDOWN, [](int, int) { return 11; }},
    {"LineUpMovesOnePixel", SB_VERT, 10, SB_LINEUP, [](int, int) { return 9; }},
    {"LineUpAtTheTopDoesNotMove", SB_VERT, 0, SB_LINEUP, [](int, int) { return 0; }},
    {"PageDownMovesAClientHeight", SB_VERT, 0, SB_PAGEDOWN, [](int page, int last) { return std::min(page, last); }},
    {"PageUpStopsAtTheTop", SB_VERT, 300, SB_PAGEUP, [](int page, int) { return std::max(0, 300 - page); }},
    {"TopGoesToZero", SB_VERT, 300, SB_TOP, [](int, int) { return 0; }},
    {"BottomGoesToTheClampedMaximum", SB_VERT, 0, SB_BOTTOM, [](int, int last) { return last; }},
    {"EndScrollDoesNotMove", SB_VERT, 300, SB_ENDSCROLL, [](int, int) { return 300; }},
    {"LineRightMovesOnePixel", SB_HORZ, 10, SB_LINERIGHT, [](int, int) { return 11; }},
    {"PageRightStopsAtTheEnd", SB_HORZ, 500, SB_PAGERIGHT, [](int, int last) { return last; }},
    {"PageLeftStopsAtTheLeft", SB_HORZ, 100, SB_PAGELEFT, [](int, int) { return 0; }},
    {"LeftGoesToZero", SB_HORZ, 300, SB_LEFT, [](int, int) { return 0; }},
    {"RightGoesToTheClampedMaximum", SB_HORZ, 0, SB_RIGHT, [](int, int last) { return last; }},
};

// The viewer fixture, with one ScrollCase per instance.
class ScrollRequestTest : public ViewerTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollRequestTest, MovesToTheClampedPositionAndShowsThePictureThere) {
  const ScrollCase& scroll = GetParam();
  const std::string path = Path("p.bmp");
  // Requests for the vertical bar go as WM_VSCROLL and those for the horizontal bar as WM_HSCROLL.
  const UINT message = scroll.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  int page = 0, before = -1, after = -1, other = -1, wrongBefore = -1, wrongAfter = -1;
  // The picture is made inside the script because its size depends on the running view's client
  // area.
  RunScript({Do("make the picture", [&] {
               const ClientSize client = EmptyClient();
               Make("p.bmp", scroll.bar == SB_VERT ? TallPicture(client, kExtra) : WidePicture(client, kExtra));
             }),
             Open(path), Choose("Open", path), Do("put the bar at the start", [&] {
               // The start position is set directly on the bar, then the view is invalidated and
               // painted at once. The screen therefore already shows the start offset before
               // wrongBefore is counted.
               SetScrollPos(view.viewWindow, scroll.bar, scroll.start, TRUE);
               InvalidateRect(view.viewWindow, nullptr, TRUE);
               UpdateWindow(view.viewWindow);
             }),
             Do("request", [&] {
               // SIF_ALL fills in nPage as well as nPos. page feeds the case's expected position,
               // and before confirms that the start position took.
               SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
               GetScrollInfo(view.viewWindow, scroll.bar, &info);
               page = static_cast<int>(info.nPage);
               before = info.nPos;
               wrongBefore = ScreenMismatches(*screen);
               // An lParam of 0 addresses the window's own scroll bar rather than a bar control.
               // None of these codes carries a thumb position.
               SendMessageA(view.viewWindow, message, static_cast<WPARAM>(scroll.code), 0);
             }),
             Do("look", [&] {
               // Read in the next step, after the request's repaint, so the screen comparison sees
               // the new offset.
               after = GetScrollPos(view.viewWindow, scroll.bar);
               other = GetScrollPos(view.viewWindow, scroll.bar == SB_VERT ? SB_HORZ : SB_VERT);
               wrongAfter = ScreenMismatches(*screen);
             })});
  EXPECT_EQ(before, scroll.start);
  EXPECT_EQ(after, scroll.expected(page, kLast));
  // The other bar must not have moved from 0.
  EXPECT_EQ(other, 0);
  EXPECT_EQ(wrongBefore, 0);
  EXPECT_EQ(wrongAfter, 0) << "the screen shows the picture from the new position";
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Requests, ScrollRequestTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ScrollTest = ViewerTest;

// The thumb beyond 65535: the request's own 16 bits would wrap, the bar's track position does not.
TEST_F(ScrollTest, DraggingTheThumbScrollsBeyondSixteenBits) {
  // 70000 rows put the last position well past 65535. A width of only 30 keeps the horizontal bar
  // away.
  const Picture picture{30, 70000, 24, HeaderKind::Info, false, 13};
  const std::string path = Make("p.bmp", picture);
  RECT bar{};
  int atBottom = -1, expectedBottom = -2, atMiddle = -1, wrongBottom = -1, wrongMiddle = -1;
  // The bar's rectangle in screen coordinates: the full height of the window, arrows included.
  auto barRect = [&] {
    GetWindowRect(view.viewWindow, &bar);
    bar.left = bar.right - kBarSize;
  };
  RunScript({Open(path), Choose("Open", path), Do("drag to the bottom", [&] {
               barRect();
               const int x = bar.left + kBarSize / 2;
               // The press lands 3 pixels below the top arrow, on the thumb at position 0. Moving
               // 40 pixels past the bar's bottom end keeps the thumb at the end, and the release
               // happens there.
               screen->MouseDown(x, bar.top + kBarSize + 3);
               screen->MouseMove(x, (bar.top + bar.bottom) / 2);
               screen->MouseMove(x, bar.bottom + 40);
               screen->MouseUp(x, bar.bottom + 40);
             }),
             Do("at the bottom", [&] {
               RECT client;
               GetClientRect(view.viewWindow, &client);
               // The same last-position sum as in the other tests. With a 400-pixel client it
               // gives 70000 - 400 + 1 = 69601.
               expectedBottom = 70000 - client.bottom + 1;
               atBottom = GetScrollPos(view.viewWindow, SB_VERT);
               wrongBottom = ScreenMismatches(*screen);
               const int x = bar.left + kBarSize / 2;
               // The thumb is at the bottom now: take it back to the middle of the bar.
               screen->MouseDown(x, bar.bottom - kBarSize - 3);
               screen->MouseMove(x, (bar.top + bar.bottom) / 2);
               screen->MouseUp(x, (bar.top + bar.bottom) / 2);
             }),
             Do("in the middle", [&] {
               atMiddle = GetScrollPos(view.viewWindow, SB_VERT);
               wrongMiddle = ScreenMismatches(*screen);
             })});
  EXPECT_EQ(atBottom, expectedBottom);
  EXPECT_GT(atBottom, 65535);
  EXPECT_EQ(wrongBottom, 0);
  // A range rather than one value, because where the thumb lands at mid-bar depends on how the bar
  // maps the track onto about 70000 positions.
  EXPECT_GT(atMiddle, 20000);
  EXPECT_LT(atMiddle, 50000);
  EXPECT_EQ(wrongMiddle, 0);
}

// An arrow click moves one line, which is one pixel here, and a click in the trough moves one
// page, the client height.
TEST_F(ScrollTest, ArrowAndPageClicksOnTheBar) {
  const std::string path = Path("p.bmp");
  RECT bar{};
  int afterArrow = -1, afterPage = -1, afterUp = -1, page = 0, wrong = -1;
  RunScript({Do("make the picture", [&] { Make("p.bmp", TallPicture(EmptyClient(), 2000)); }), Open(path),
             Choose("Open", path), Do("down arrow", [&] {
               GetWindowRect(view.viewWindow, &bar);
               bar.left = bar.right - kBarSize;
               // The centre of the bottom arrow, half a bar width above the bar's bottom.
               screen->Click(bar.left + kBarSize / 2, bar.bottom - kBarSize / 2);
             }),
             Do("page area below the thumb", [&] {
               afterArrow = GetScrollPos(view.viewWindow, SB_VERT);
               RECT client;
               GetClientRect(view.viewWindow, &client);
               page = client.bottom;
               // 5 pixels above the bottom arrow is trough below the thumb. After one line down in
               // a range of about 2000, the thumb still sits near the top.
               screen->Click(bar.left + kBarSize / 2, bar.bottom - kBarSize - 5);
             }),
             Do("up arrow", [&] {
               afterPage = GetScrollPos(view.viewWindow, SB_VERT);
               // The centre of the top arrow.
               screen->Click(bar.left + kBarSize / 2, bar.top + kBarSize / 2);
             }),
             Do("look", [&] {
               afterUp = GetScrollPos(view.viewWindow, SB_VERT);
               wrong = ScreenMismatches(*screen);
             })});
  // Traced: 0 plus one line gives 1, a page more gives 1 + page, and one line up gives page.
  EXPECT_EQ(afterArrow, 1);
  EXPECT_EQ(afterPage, 1 + page);
  EXPECT_EQ(afterUp, page);
  EXPECT_EQ(wrong, 0);
}

// ---- The wheel ----

struct WheelCase {
  const char* name;
  int bar;
  int start;
  int notches;  // positive: away from the user
  // Modifier flags held while the wheel turns: 0 or kShift in these cases.
  std::uint32_t modifiers;
  std::function<int(int last)> expected;
};

// One notch moves 40 pixels, so ThreeNotchesDown from 100 ends at 220 and OneNotchUp from 100 ends
// at 60.
constexpr int kNotchPixels = 40;

// DownStopsAtTheEnd asks for 580 + 80 = 660, which is past the last position, so it stops there.
// With Shift held, the wheel moves the horizontal bar instead.
const WheelCase kWheelCases[] = {
    {"OneNotchDown", SB_VERT, 0, -1, 0, [](int) { return kNotchPixels; }},
    {"ThreeNotchesDown", SB_VERT, 100, -3, 0, [](int) { return 100 + 3 * kNotchPixels; }},
    {"OneNotchUp", SB_VERT, 100, 1, 0, [](int) { return 100 - kNotchPixels; }},
    {"UpAtTheTopDoesNotMove", SB_VERT, 0, 1, 0, [](int) { return 0; }},
    {"DownStopsAtTheEnd", SB_VERT, 580, -2, 0, [](int last) { return last; }},
    {"ShiftScrollsSideways", SB_HORZ, 0, -1, kShift, [](int) { return kNotchPixels; }},
    {"ShiftStopsAtTheLeft", SB_HORZ, 10, 1, kShift, [](int) { return 0; }},
};

class WheelTest : public ViewerTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, ScrollsTheViewUnderThePointer) {
  const WheelCase& wheel = GetParam();
  const std::string path = Path("p.bmp");
  int after = -1, other = -1, wrong = -1, last = -1;
  RunScript({Do("make the picture", [&] {
               // Tall and wide: both bars show, 600 pixels of scrolling each way and more.
               const ClientSize client = EmptyClient();
               // Both bars take room from the client area. Each last position is therefore 600
               // plus a bar's thickness plus one, which is why last must exceed kExtra.
               Make("p.bmp", Picture{client.width + kExtra, client.height + kExtra, 24, HeaderKind::Info, false, 14});
             }),
             Open(path), Choose("Open", path), Do("turn the wheel", [&] {
               SetScrollPos(view.viewWindow, wheel.bar, wheel.start, TRUE);
               InvalidateRect(view.viewWindow, nullptr, TRUE);
               UpdateWindow(view.viewWindow);
               RECT area;
               GetWindowRect(view.viewWindow, &area);
               // The wheel turns over the centre of the view, in screen coordinates.
               screen->Wheel((area.left + area.right) / 2, (area.top + area.bottom) / 2, wheel.notches, wheel.modifiers);
             }),
             Do("look", [&] {
               RECT client;
               GetClientRect(view.viewWindow, &client);
               // The last position comes from the view's own picture size and the client size once
               // both bars are up.
               last = wheel.bar == SB_VERT ? view.viewHeight - client.bottom + 1 : view.viewWidth - client.right + 1;
               after = GetScrollPos(view.viewWindow, wheel.bar);
               other = GetScrollPos(view.viewWindow, wheel.bar == SB_VERT ? SB_HORZ : SB_VERT);
               wrong = ScreenMismatches(*screen);
             })});
  EXPECT_GT(last, kExtra);
  EXPECT_EQ(after, wheel.expected(last));
  EXPECT_EQ(other, 0);
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelTest, ::testing::ValuesIn(kWheelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A wheel turned over the toolbar must leave the view where it was.
TEST_F(ScrollTest, TheWheelOutsideTheViewDoesNotScrollIt) {
  const std::string path = Path("p.bmp");
  int after = -1;
  RunScript({Do("make the picture", [&] { Make("p.bmp", TallPicture(EmptyClient(), 500)); }), Open(path),
             Choose("Open", path), Do("wheel over the toolbar", [&] {
               // A client point of the toolbar, converted to screen coordinates for the wheel.
               POINT p{200, 10};
               ClientToScreen(view.toolbar, &p);
               screen->Wheel(p.x, p.y, -3);
             }),
             Do("look", [&] { after = GetScrollPos(view.viewWindow, SB_VERT); })});
  EXPECT_EQ(after, 0);
}

// ---- A picture that fits ----

TEST_F(ScrollTest, APictureSmallerThanTheClientShowsNoBarsAndDoesNotScroll) {
  // At 100 by 80 the picture is smaller than the client area, so the view shows no bars.
  const Picture picture{100, 80, 24, HeaderKind::Info, false, 15};
  const std::string path = Make("p.bmp", picture);
  bool vertical = true, horizontal = true;
  int h = -1, v = -1, wrong = -1;
  RunScript({Open(path), Choose("Open", path), Do("requests", [&] {
               vertical = BarShown(SB_VERT);
               horizontal = BarShown(SB_HORZ);
               // Sends line, page and end requests to both bars, then two wheel notches down,
               // plain and with Shift. None of them may move either position off 0.
               for (int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM}) {
                 SendMessageA(view.viewWindow, WM_VSCROLL, static_cast<WPARAM>(code), 0);
                 SendMessageA(view.viewWindow, WM_HSCROLL, static_cast<WPARAM>(code), 0);
               }
               RECT area;
               GetWindowRect(view.viewWindow, &area);
               screen->Wheel(area.left + 50, area.top + 50, -2);
               screen->Wheel(area.left + 50, area.top + 50, -2, kShift);
             }),
             Do("look", [&] {
               h = GetScrollPos(view.viewWindow, SB_HORZ);
               v = GetScrollPos(view.viewWindow, SB_VERT);
               wrong = Mismatches(picture);
             })});
  EXPECT_FALSE(vertical);
  EXPECT_FALSE(horizontal);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(wrong, 0);
}

// Zoom More keeps the position; the bars clamp it when the picture shrinks back.
TEST_F(ScrollTest, ZoomKeepsThePositionWithinTheNewRange) {
  // TallPicture with 120 extra rows gives a last position of 121 at actual size.
  const std::string path = Path("p.bmp");
  int afterMore = -1, afterLess = -1, lastAfterLess = -1, wrong = -1;
  RunScript({Do("make the picture", [&] { Make("p.bmp", TallPicture(EmptyClient(), 120)); }), Open(path),
             Choose("Open", path), Command("Zoom More", IDM_ZOOM_MORE), Do("scroll to the bottom", [&] {
               // Scrolls to the bottom at the zoomed size. The expected 120 + 50 + 1 = 171 shows
               // Zoom More adding 50 rows to the view.
               SendMessageA(view.viewWindow, WM_VSCROLL, SB_BOTTOM, 0);
               afterMore = GetScrollPos(view.viewWindow, SB_VERT);
             }),
             Command("Zoom Less", IDM_ZOOM_LESS), Do("look", [&] {
               // After Zoom Less the range shrinks back, and the position from 171 must be clamped
               // to the new last position computed next.
               afterLess = GetScrollPos(view.viewWindow, SB_VERT);
               RECT client;
               GetClientRect(view.viewWindow, &client);
               lastAfterLess = view.viewHeight - client.bottom + 1;
               wrong = ScreenMismatches(*screen);
             })});
  EXPECT_EQ(afterMore, 120 + 50 + 1);
  EXPECT_EQ(afterLess, lastAfterLess);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace view_fixture
